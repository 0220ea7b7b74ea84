/*
 * Checks the two helpers that shape report lines: one rewrites a string in place, the other writes
 * a centred title through a TextWriter. Both tests walk a table of inputs and exact results. The
 * title goes through a file in a temporary directory, which has to be closed before it is read
 * back.
 */
#include "reports/framing.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/open_text_file.h"
#include "support/test_support.h"

namespace calsum {
namespace {

TEST(ZerosToDashes, RewritesOnlyZerosWithABlankOnEachSide) {
    struct Case {
        std::string line;
        std::string rewritten;
    };
    const Case cases[] = {
        {" 0 0 ", " - - "},  // a dash is no blank, but the scan sees the blank after it
        {"a 0 b 0 00 0 ", "a - b - 00 - "},
        {" 10  01 ", " 10  01 "},
        {"0 x", "0 x"},  // position 0 never changes
        {"   0\n", "   0\n"},
        {"   0", "   0"},
        {"0", "0"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string line = c.line;
        zerosToDashes(line);
        EXPECT_EQ(line, c.rewritten) << '"' << c.line << '"';
    }
}

TEST(TitleLine, CentresTheTitleOnEightyColumns) {
    const std::string longTitle(100, 't');
    struct Case {
        std::string title;
        std::string line;
    };
    // The line ends at column 40 + length / 2, halves dropped: 31 characters give 40 + 15 = 55
    // columns, so 24 blanks lead.
    const Case cases[] = {
        {"", std::string(40, ' ')},
        {"X", std::string(39, ' ') + "X"},
        {"Weekly stats", std::string(34, ' ') + "Weekly stats"},
        {"Thirty-one characters of title.",
         std::string(24, ' ') + "Thirty-one characters of title."},
        {longTitle, longTitle},  // wider than its field: written whole
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        TextWriter writer;
        ASSERT_TRUE(createTextFile(writer, dir.file("title")));
        writeTitleLine(writer, c.title);
        EXPECT_TRUE(closeTextFile(writer));
        EXPECT_EQ(test::readFile(dir.file("title")), c.line) << c.title;
    }
}

}  // namespace
}  // namespace calsum
