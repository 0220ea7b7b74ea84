/*
 * Runs the viewer on real files with a console kept in memory, checking its status and which of
 * the two outputs receives the text.
 */
#include "view/view_report.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace calsum {
namespace {

TEST(ViewReport, ShowsTheFileOnStandardOutputOnly) {
    test::TempDir dir;
    // Without colour the first three bytes vanish; with it, attribute 0x0e becomes SGR 93. CR LF
    // ends up as one line feed.
    test::writeFile(dir.file("s.bbs"), "\x16\x01\x0e\xc0\xc4\xd9\r\n");
    for (bool colour : {false, true}) {
        Console console = memoryConsole();
        EXPECT_EQ(viewReport(console, dir.file("s.bbs"), colour), 0);
        flushConsole(console);
        EXPECT_EQ(console.standardOutputText, colour ? "\x1b[93m└─┘\n\x1b[0m" : "└─┘\n");
        EXPECT_EQ(console.consoleText, "");
    }
}

TEST(ViewReport, AFileThatCannotBeReadEndsWithStatusSixAndTheReason) {
    test::TempDir dir;
    struct Case {
        std::string name;
        std::string reason;
    };
    // The directory exists, so it fails for another reason than the missing name.
    const Case cases[] = {
        {dir.file("missing.bbs"), "No such file or directory"},
        {dir.path, "Is a directory"},
    };
    for (const Case& c : cases) {
        Console console = memoryConsole();
        EXPECT_EQ(viewReport(console, c.name, true), 6);
        flushConsole(console);
        EXPECT_EQ(console.consoleText, "The specified file cannot be viewed.\nFile specified:\n" +
                                           c.name + ".\n\nReason: " + c.reason + ".\n\n");
        // Colour is on, yet not even the closing reset may appear here.
        EXPECT_EQ(console.standardOutputText, "");
    }
}

}  // namespace
}  // namespace calsum
