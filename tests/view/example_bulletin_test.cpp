// The bundled example run as bulletins with graphic characters, viewed without colour:
// what an operator checks before the board shows the reports to its callers.
#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"
#include "view/view_expectations.h"
#include "view/view_text.h"

namespace calsum {
namespace {

const std::string kPage = test::kPageLine + "\n";  // a page line with its line end
const std::string kBanner =
    "CalSum -- Generates statistical reports on Opus log files\nVersion 1.0.0\n";
const std::string kNoTitle(40, ' ');

struct Bulletins {
    std::string user;
    std::string system;
};

// The report files as the run wrote them.
Bulletins exampleBulletins() {
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), test::readFile(CALSUM_SOURCE_DIR "/examples/opus.log"));
    const test::RunResult run = test::runBinary(
        {"-L", "opus.log", "-U", "u.bbs", "-S", "s.bbs", "-B", "NEXT", "-G"}, dir.path);
    EXPECT_EQ(run.status, 0) << run.console;
    return {test::readFile(dir.file("u.bbs")), test::readFile(dir.file("s.bbs"))};
}

// The clear screen that opens the report is a page line; the blanks around the display
// program's control bytes stay where the board shows them.
TEST(ExampleBulletin, UserReportFirstPage) {
    const std::string expected =
        kPage + " \n" + kBanner + "\n\n" + kNoTitle + "\n" +
        "                    Report of Individual User Activities\n"
        "                    for the period 22 Jun through 28 Jun.\n"
        "                    Produced on  6/5/88  at  09:03:07.\n\n\n"
        "User's Name            Total  Calls  Calls  Avg-time  DL   UL  Custom    Net\n"
        "                      minutes  this    to     for              welcome  charges\n"
        "                        this report   date this report\n" +
        test::repeat("─", 79) + " \n" +
        "Ann Brook               155     5      41    31.00     6    -    1        8 \n"
        "Bob Cole                 64     3     115    21.33     2    1    1        - \n"
        "Carla Diaz              100     4      12    25.00     6    1    -        - \n"
        "Dave Ellis              173     6     257    28.83     7    2    1       36 \n"
        "Erin Ford               118     5      24    23.60     5    2    1        - \n"
        "Frank Gale              119     5      69    23.80     6    1    3       47 \n"
        " \n\n  \n" +
        kPage + "  \nCalSum -- Generates statistical reports on Opus log files\n" +
        "(User Report -- page 2)\n\n";
    const std::string shown = viewText(exampleBulletins().user, false);
    EXPECT_EQ(shown.substr(0, expected.size()), expected);
}

// The follow-on reference of the head and of the end are lines of their own.
TEST(ExampleBulletin, SystemReportFirstPageAndEnd) {
    const std::string head =
        kPage + "    \n[then shows: NEXT]\n" + kBanner + "\n\n " + kNoTitle + "\n" +
        "      Report for the days 22 Jun through 28 Jun for a total of   7 days.\n"
        "                     Produced on  6/5/88  at  09:03:07\n\n\n"
        "                        Percentage of use per hour\n\n   \n" +
        kPage + " \n %\n100 │" + std::string(72, ' ') + "│\n";
    const std::string end = "                  External download/upload:   1\n\n  \n" + kPage +
                            "  \n[then shows: NEXT]\n";
    const std::string shown = viewText(exampleBulletins().system, false);
    EXPECT_EQ(shown.substr(0, head.size()), head);
    ASSERT_GE(shown.size(), end.size());
    EXPECT_EQ(shown.substr(shown.size() - end.size()), end);
}

TEST(ExampleBulletin, ColourShowsTheBoardsColoursAndEndsInAReset) {
    const std::string shown = viewText(exampleBulletins().user, true);
    const std::string head = "\x1b[2m" + test::kPageLine + "\x1b[22m\n \x1b[32m\n" + kBanner +
                             "\n\n\x1b[97m" + kNoTitle + "\x1b[91m\n";
    EXPECT_EQ(shown.substr(0, head.size()), head);
    // The heading in light red, its rule too, the callers' rows in yellow.
    EXPECT_NE(shown.find("this report\x1b[91m\n" + test::repeat("─", 79) + "\x1b[93m \nAnn Brook"),
              std::string::npos);
    const std::string end = "\n\n  \n[then shows: NEXT]\n\x1b[0m";
    ASSERT_GE(shown.size(), end.size());
    EXPECT_EQ(shown.substr(shown.size() - end.size()), end);
}

}  // namespace
}  // namespace calsum
