/*
 * Pins report framing to exact bytes in three steps: the rewriting of lone zeros in a line, the
 * centred title, and the head, page change and end of a whole report. The first works on a string
 * in place and the title goes through a file on disk, while the last writes into memory so that
 * one string holds the whole sequence. Placeholder tokens there show which of the passed bytes
 * come out in each mode.
 */
#include "reports/framing.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/open_text_file.h"
#include "support/test_support.h"

namespace calsum {
namespace {

// In " 10  01 " both zeros touch a digit, and in "   0\n" a line end follows, which does not count
// as a blank, so these lines come back unchanged.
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

// The title ends at column 40 plus half its length, rounded down: 31 characters give 40 + 15 = 55
// columns, hence 24 blanks before them.
TEST(TitleLine, CentresTheTitleOnEightyColumns) {
    const std::string longTitle(100, 't');
    struct Case {
        std::string title;
        std::string line;
    };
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

// A report's framing from the page machine, with markers for the bytes a report passes in.
TEST(ReportPage, FramesAReportByModeWithItsHeadingPageChangeAndFollowOnFile) {
    const std::string banner =
        "CalSum -- Generates statistical reports on Opus log files\nVersion " CALSUM_VERSION
        "\n\n\n";
    const std::string title = std::string(36, ' ') + "Week 12";
    const std::string pageTwo = "CalSum -- Generates statistical reports on Opus log files\n";
    struct Case {
        bool bulletin;
        std::string followOn;
        bool parenthesised;
        std::string bytes;
    };
    // The plain case passes NEXT too, yet expects no trace of it: the follow-on file counts only
    // in bulletin mode. The tokens around the title drop out there as well.
    const Case cases[] = {
        {true, "NEXT", false,
         "<o>" + banner + "<b>" + title + "<a>\n" + "<B>\n" + pageTwo + "Trends -- page 2\n\n" +
             "<E><L>\x05 \x0fSNEXT \n"},
        {true, " ", true,  // a blank is no follow-on file
         "<o>" + banner + "<b>" + title + "<a>\n" + "<B>\n" + pageTwo + "(Trends -- page 2)\n\n" +
             "<E>"},
        {false, "NEXT", true,
         banner + title + "\n" + "<P>\n" + pageTwo + "(Trends -- page 2)\n\n" + "<e>"},
    };
    for (const Case& c : cases) {
        ReportSettings settings;
        settings.reportTitle = "Week 12";
        settings.bulletinMode = c.bulletin;
        settings.followOnFile = c.followOn;
        std::string bytes;
        TextWriter writer;
        openMemoryWriter(writer, bytes);
        // Line ends stay single newlines, so the expected strings need no conversion.
        writer.dosLineEnds = false;
        Console console = memoryConsole();
        ReportPage page{settings, console, writer, "Trends"};
        writeHeadBlock(page, {"<o>", "<b>", "<a>"});
        changePage(page, "<B>", "<P>", {"\n", "\n\n", c.parenthesised});
        writeReportEnd(page, "<E>", "<e>", "<L>");
        EXPECT_EQ(page.pageNumber, 2);
        EXPECT_EQ(bytes, c.bytes) << c.bulletin << c.followOn << c.parenthesised;
    }
}

}  // namespace
}  // namespace calsum
