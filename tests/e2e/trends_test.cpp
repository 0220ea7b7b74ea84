// --trends: the board's last periods as a bulletin for callers, from the history.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/gcc12_restrict.h"
#include "support/test_support.h"

namespace calsum {
namespace {

// A caller and a file whose names carry terminal and bulletin sequences.
const std::string kHostileLog =
    "+ 22 Jun 10:00:00 OPUS Eve \x1b[2J\x16\x01\x0c calling\r\n"
    "= 22 Jun 10:01:00 OPUS DL-Z EVIL\x07\x0f"
    "SZAP.ZIP\r\n"
    "+ 22 Jun 10:30:00 OPUS Eve \x1b[2J\x16\x01\x0c off-line. Calls=3, Len=30, Today=30\r\n"
    "+ 23 Jun 11:00:00 OPUS Ann Lee calling\r\n"
    "+ 23 Jun 11:20:00 OPUS Ann Lee off-line. Calls=9, Len=20, Today=20\r\n";

// Whether every byte below 0x20 (and 0x7F) is one that the reports write: the line end,
// the page change, an AVATAR colour, the display program's bytes, the follow-on mark.
bool onlyReportBytes(const std::string& bulletin) {
    for (std::size_t at = 0; at < bulletin.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(bulletin[at]);
        if (c == 0x16) {
            if (at + 2 >= bulletin.size() || bulletin[at + 1] != '\x01')
                return false;
            at += 2;  // the attribute
        } else if (c == 0x0f) {
            if (at + 1 >= bulletin.size() || (bulletin[at + 1] != 'S' && bulletin[at + 1] != 'F'))
                return false;
        } else if ((c < 0x20 && c != '\r' && c != '\n' && c != 0x0c && c != 0x01 && c != 0x04 &&
                    c != 0x05 && c != 0x0b) ||
                   c == 0x7f) {
            return false;
        }
    }
    return true;
}

TEST(Trends, ABulletinOfTheHistoryThatTheViewerShowsWithoutTheLogsControlBytes) {
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), kHostileLog);
    const test::RunResult run = test::runBinary(
        {"-L", "opus.log", "--history", "h.json", "--trends", "t.bbs", "-B", "NEXT", "-G"},
        dir.path);
    ASSERT_EQ(run.status, 0) << run.console;
    // Only the outputs named: the bulletin and the history.
    EXPECT_FALSE(test::fileExists(dir.file("user.rpt")));
    const std::string bulletin = test::readFile(dir.file("t.bbs"));
    EXPECT_TRUE(onlyReportBytes(bulletin));
    EXPECT_TRUE(test::contains(bulletin, "  Eve ?[2J???\r\n"));
    EXPECT_TRUE(test::contains(bulletin, "  evil??sz.zip\r\n"));  // as the reports name it
    EXPECT_TRUE(test::endsWith(bulletin, "\x01\r\n \x05 \x0fSNEXT \r\n"));

    const test::RunResult view = test::runBinary({"--view", "t.bbs", "--color=never"}, dir.path);
    ASSERT_EQ(view.status, 0) << view.console;
    const std::string& shown = view.standardOutput;
    for (std::size_t at = 0; at < shown.size(); ++at) {
        const bool lineEnd = shown[at] == '\n' ||
                             (shown[at] == '\r' && at + 1 < shown.size() && shown[at + 1] == '\n');
        EXPECT_FALSE(static_cast<unsigned char>(shown[at]) < 0x20 && !lineEnd) << at;
    }
    EXPECT_TRUE(test::contains(shown, "The Board's Last Periods"));
    EXPECT_TRUE(test::contains(shown, "Eve ?[2J???"));
    EXPECT_TRUE(test::contains(shown, "[then shows: NEXT]"));
}

TEST(Trends, NeedsTheHistoryAndTakesItsNameFromTheSwitchOrTheKeyword) {
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), kHostileLog);
    const test::RunResult alone =
        test::runBinary({"-L", "opus.log", "--trends", "t.bbs", "-U", "u.rpt"}, dir.path);
    EXPECT_EQ(alone.status, 5);
    EXPECT_TRUE(test::contains(alone.console, "Error on the command line:    --trends"));
    EXPECT_EQ(test::listDirectory(dir.path), std::vector<std::string>{"opus.log"});

    test::writeFile(dir.file("board.cfg"), "log opus.log\r\nhistory h.json\r\ntrends k.bbs\r\n");
    ASSERT_EQ(test::runBinary({"-C", "board.cfg"}, dir.path).status, 0);
    EXPECT_TRUE(test::contains(test::readFile(dir.file("k.bbs")), "The Board's Last Periods"));
    // The switch wins; the same period again replaces its entry.
    std::remove(dir.file("k.bbs").c_str());
    ASSERT_EQ(test::runBinary({"-C", "board.cfg", "--trends", "s.bbs"}, dir.path).status, 0);
    EXPECT_FALSE(test::fileExists(dir.file("k.bbs")));
    EXPECT_TRUE(test::contains(test::readFile(dir.file("s.bbs")), "holds 1 period, since"));
    // A look by hand without the history leaves the bulletin out with it.
    std::remove(dir.file("s.bbs").c_str());
    const std::string history = test::readFile(dir.file("h.json"));
    ASSERT_EQ(test::runBinary({"-C", "board.cfg", "--no-history", "-U", "u.rpt"}, dir.path).status,
              0);
    EXPECT_FALSE(test::fileExists(dir.file("k.bbs")));
    EXPECT_EQ(test::readFile(dir.file("h.json")), history);
    EXPECT_TRUE(test::fileExists(dir.file("u.rpt")));
}

}  // namespace
}  // namespace calsum
