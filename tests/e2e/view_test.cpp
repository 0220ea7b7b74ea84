// calsum --view: a report shown on standard output, and nothing else read or shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace calsum {
namespace {

using Names = std::vector<std::string>;

// A light red "B" after a plain "A", as a bulletin writes it.
const std::string kBulletin =
    "A\x16\x01\x0c"
    "B\r\n";

TEST(View, ShowsTheReportAndReadsNothingElse) {
    struct Case {
        Names arguments;
        std::map<std::string, std::string> environment;
        std::string shown;
    } cases[] = {
        {{"--view", "r.bbs", "--color=never"}, {}, "AB\n"},
        // Everything else is ignored: no configuration file, no switch, no log.
        {{"-U", "--view=r.bbs", "-x", "/S"}, {}, "AB\n"},
        // Off a terminal colours need asking for, and then come even with NO_COLOR.
        {{"--color=always", "--view=r.bbs"}, {{"NO_COLOR", "1"}}, "A\x1b[91mB\n\x1b[0m"},
        {{"--view", "-"}, {}, ""},  // standard input, here empty
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::writeFile(dir.file("r.bbs"), kBulletin);
        test::RunResult result = test::runBinary(c.arguments, dir.path, c.environment);
        EXPECT_EQ(result.status, 0) << c.arguments[0];
        EXPECT_EQ(result.standardOutput, c.shown) << c.arguments[0];
        EXPECT_EQ(result.console, "") << c.arguments[0];
        EXPECT_EQ(test::listDirectory(dir.path), Names{"r.bbs"});
    }
}

TEST(View, ErrorsOfTheViewer) {
    struct Case {
        Names arguments;
        int status;
        std::string console;
    } cases[] = {
        {{"--view"}, 5, "Error on the command line:    --view\nCorrect usage: --view <file>\n\n"},
        {{"--view=", "r.bbs"},
         5,
         "Error on the command line:    --view\nCorrect usage: --view <file>\n\n"},
        {{"--view", "r.bbs", "--color"},
         5,
         "Error on the command line:    --color\nCorrect usage: --color=always|never|auto\n\n"},
        {{"--view", "gone.bbs"},
         6,
         "The specified file cannot be viewed.\nFile specified:\ngone.bbs.\n\n"
         "Reason: No such file or directory.\n\n"},
        {{"--view", "."},
         6,
         "The specified file cannot be viewed.\nFile specified:\n..\n\nReason: Is a "
         "directory.\n\n"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::writeFile(dir.file("r.bbs"), kBulletin);
        test::RunResult result = test::runBinary(c.arguments, dir.path);
        EXPECT_EQ(result.status, c.status) << c.console;
        EXPECT_EQ(result.console, c.console);
        EXPECT_EQ(result.standardOutput, "");
    }
}

TEST(View, ColourChoiceForTheConsoleIsASwitchLikeTheOthers) {
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"),
                    "+ 22 Jun 20:00:00 OPUS Begin, v1.03\n"
                    "+ 22 Jun 20:29:26 OPUS Ann Lee calling\n"
                    "+ 22 Jun 20:45:00 OPUS Ann Lee off-line. Calls=3, Len=16, Today=16\n");
    test::RunResult always =
        test::runBinary({"-U", "u.rpt", "-S", "s.rpt", "--color=always"}, dir.path);
    EXPECT_EQ(always.status, 0);
    EXPECT_NE(always.console.find("\x1b[93m"), std::string::npos);
    EXPECT_EQ(always.console.substr(always.console.size() - 4), "\x1b[0m");
    test::RunResult wrong =
        test::runBinary({"-U", "u.rpt", "-S", "s.rpt", "--color=red"}, dir.path);
    EXPECT_EQ(wrong.status, 5);
    EXPECT_EQ(
        wrong.console,
        "Error on the command line:    --color\nCorrect usage: --color=always|never|auto\n\n");
}

}  // namespace
}  // namespace calsum
