// The trends bulletin: the board's last weeks in the reports' framing, byte for byte.
#include "reports/trends_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace calsum {
namespace {

const std::string kBanner =
    "CalSum -- Generates statistical reports on Opus log files\nVersion " CALSUM_VERSION "\n";
// The period comes from the totals set in the fixture, the last line from the clock in write():
// year 126 shows as 26, month and day stay unpadded, and the time is padded to two digits.
const std::string kHeadLines =
    "                    The Board's Last Weeks\n"
    "                    for the period 02 Nov through 08 Nov.\n"
    "                    Produced on  11/9/26  at  05:30:00.\n\n";
const std::string kTableHeading = "Week          Calls  New Callers Minutes    DL   UL  Util%";
const std::string kCallersHeading = " #  Minutes  Calls  Callers with the most minutes this week";
const std::string kFilesHeading = " #  Downloads  Most downloaded files this week";

// The count must not be negative: the cast would turn it into a huge size and std::string would
// throw.
std::string repeated(char c, int count) {
    return std::string(static_cast<std::size_t>(count), c);
}

// The three similar arguments feed neighbouring columns: calls under Calls, newCalls under New and
// callers under Callers. All of them are doubles, so the compiler will not notice two that are
// swapped.
HistoryPeriod weekOf(const char* monday, const char* sunday, double calls, double newCalls,
                     double callers, double minutes, double downloads, double uploads,
                     double utilisation) {
    HistoryPeriod period;
    period.first = period.calendarFirst = monday;
    period.last = period.calendarLast = sunday;
    period.days = 7;
    period.unit = "week";
    period.calls = calls;
    period.newCalls = newCalls;
    period.callers = callers;
    period.minutes = minutes;
    period.downloads = downloads;
    period.uploads = uploads;
    period.utilisationPercent = utilisation;
    return period;
}

// Tests change store, history or top first and then call write(), which computes the figures anew
// from them. The console is kept so that a test can check the progress marks afterwards.
struct TrendsReportTest : ::testing::Test {
    std::unique_ptr<Store> store = test::makeStore();
    History history;
    TopLists top;
    Console console = memoryConsole();

    TrendsReportTest() {
        store->totals.firstDate = "02 Nov";
        store->totals.lastDate = "08 Nov";
        // Oldest week first, while the report lists the newest first. The calls of 40, 60 and 80
        // give bars of 10, 15 and 20 cells, and the zeros of the middle week exercise the dashes.
        history.periods = {weekOf("2026-10-19", "2026-10-25", 40, 2, 10, 400, 20, 3, 5),
                           weekOf("2026-10-26", "2026-11-01", 60, 0, 12, 650, 35, 0, 7.25),
                           weekOf("2026-11-02", "2026-11-08", 80, 5, 15, 900, 41, 7, 10.5)};
        // Four callers, so that in the bulletin test three fit on the first page and the fourth
        // has to go over to the next.
        top.callers = {
            {"Ann Lee", 300, 9}, {"Bob Ray", 250, 8}, {"Cy Dunn", 200, 6}, {"Di Eve", 100, 2}};
        top.downloads = {{"OPUS.ZIP", 12}};
    }

    // The index into history.periods is not checked. A test that leaves a single week must pass 0,
    // since the default of 2 would read past the end.
    std::string write(std::size_t current = 2) {
        const TrendFigures trends = computeTrendFigures(history, history.periods[current], top);
        std::string bytes;
        TextWriter out;
        openMemoryWriter(out, bytes);
        // With plain line ends the expected texts can be written with a bare "\n".
        out.dosLineEnds = false;
        const ClockReading clock{11, 9, 126, 5, 30, 0, 0};
        writeTrendsReport(*store, trends, clock, console, out);
        return bytes;
    }
};

TEST_F(TrendsReportTest, PlainWithTheTableItsBarsTheTopListsAndTheHistorysSpan) {
    // No report title is set here, so the title line is 40 blanks, half of an 80-column line. A
    // row has 59 columns of figures and up to 20 bar cells, which makes the 79 of the rules.
    const std::string expected =
        kBanner + "\n\n" + repeated(' ', 40) + "\n" + kHeadLines + kTableHeading + "\n" +
        repeated('-', 79) + "\n" + "02 Nov-08 Nov    80    5      15     900    41    7  10.50 " +
        repeated('*', 20) +
        "\n"
        // Lone zeros become dashes as in the reports' tables; 60 of 80 calls fill 15 cells.
        "26 Oct-01 Nov    60    -      12     650    35    -   7.25 " +
        repeated('*', 15) + "\n" + "19 Oct-25 Oct    40    2      10     400    20    3   5.00 " +
        repeated('*', 10) + "\n\n" + kCallersHeading + "\n" + repeated('-', 79) + "\n" +
        " 1      300      9  Ann Lee\n"
        " 2      250      8  Bob Ray\n"
        " 3      200      6  Cy Dunn\n"
        " 4      100      2  Di Eve\n\n" +
        kFilesHeading + "\n" + repeated('-', 79) + "\n" +
        " 1         12  OPUS.ZIP\n\n"
        "The history holds 3 weeks, since 19 Oct 2026.\n"
        "\x0c";
    EXPECT_EQ(write(), expected);
    // The marks are flushed before the comparison so that none is still held back by the console.
    flushConsole(console);
    EXPECT_EQ(console.consoleText, ". . . . . . . . \n");  // off a terminal, without its 0x16
}

TEST_F(TrendsReportTest, BulletinWithGraphicsAPageChangeInAListAndTheFollowOnFile) {
    ReportSettings& settings = store->settings;
    settings.bulletinMode = true;
    settings.linesPerPage = 21;
    settings.followOnFile = "NEXT";
    settings.graphChars = graphicGraphChars();
    const std::string rule = repeated('\xc4', 79);
    // The colour bytes stand in front of the line end, so a coloured heading cannot be had by
    // adding to a finished line. The lambda holds rule by reference, and rule outlives it.
    const auto heading = [&rule](const std::string& text) {
        return "\x16\x01\x02" + text + "\x16\x01\x0c\n" + rule + "\x16\x01\x0e\n";
    };
    // Ten lines of the head, two of the table's heading and three rows; an empty line, the
    // callers' heading and three callers fill the page's 21.
    const std::string expected =
        "\x0c \x16\x01\x02\n" + kBanner + "\n\n" + "\x16\x01\x0f" + repeated(' ', 40) +
        "\x16\x01\x0c\n" + kHeadLines + heading(kTableHeading) +
        "02 Nov-08 Nov    80    5      15     900    41    7  10.50 " + repeated('\xb2', 20) +
        "\n" + "26 Oct-01 Nov    60    -      12     650    35    -   7.25 " +
        repeated('\xb2', 15) + "\n" +
        "19 Oct-25 Oct    40    2      10     400    20    3   5.00 " + repeated('\xb2', 10) +
        "\n\n" + heading(kCallersHeading) +
        " 1      300      9  Ann Lee\n"
        " 2      250      8  Bob Ray\n"
        " 3      200      6  Cy Dunn\n"
        "\x04 \x0c \x16\x01\x02\n"
        "CalSum -- Generates statistical reports on Opus log files\n"
        "The Board's Last Weeks -- page 2\n\n" +
        heading(kCallersHeading) + " 4      100      2  Di Eve\n\n" + heading(kFilesHeading) +
        " 1         12  OPUS.ZIP\n\n"
        "\x16\x01\x02The history holds 3 weeks, since 19 Oct 2026.\n"
        "\x01\n \x05 \x0fSNEXT \n";
    EXPECT_EQ(write(), expected);
}

TEST_F(TrendsReportTest, TheFirstWeekAWeekWithoutDownloadsAndNamesWithControlBytes) {
    // Bars are scaled to the busiest week shown: 3 calls, being the most, still fill all 20 cells.
    history.periods = {weekOf("2026-11-02", "2026-11-08", 3, 0, 2, 30, 0, 0, 0.25)};
    // The explicit length of 5 keeps the zero byte and the letter behind it; without it the name
    // would end at "Nul". Control bytes must come out as '?', one for one, and the rest of the
    // text stays.
    top.callers = {{"Eve \x1b[2J\x07", 20, 2}, {std::string("Nul\0l", 5), 10, 1}};
    top.downloads.clear();
    // One week takes the singular, and the closing date has no leading zero ("2 Nov") while the
    // row has one ("02 Nov").
    const std::string expected = kBanner + "\n\n" + repeated(' ', 40) + "\n" + kHeadLines +
                                 kTableHeading + "\n" + repeated('-', 79) + "\n" +
                                 "02 Nov-08 Nov     3    -       2      30     -    -   0.25 " +
                                 repeated('*', 20) +
                                 "\n"
                                 "No earlier week in the history yet.\n\n" +
                                 kCallersHeading + "\n" + repeated('-', 79) + "\n" +
                                 " 1       20      2  Eve ?[2J?\n"
                                 " 2       10      1  Nul?l\n\n" +
                                 kFilesHeading + "\n" + repeated('-', 79) + "\n" +
                                 "    No file was downloaded this week.\n\n"
                                 "The history holds 1 week, since 2 Nov 2026.\n"
                                 "\x0c";
    EXPECT_EQ(write(0), expected);
}

TEST_F(TrendsReportTest, NoLineIsWiderThanSeventyNineColumns) {
    // Figures at the history's largest, and names longer than a line: the names go on
    // under their figures, whole.
    history.periods = {weekOf("2026-11-02", "2026-11-08", 9007199254740992.0, 123456, 1234567,
                              98765432, 123456, 12345, 1234.56)};
    const std::string longName = repeated('N', 70) + "END";
    top.callers = {{longName, 2147483647, 2147483647}};
    top.downloads = {{longName, 2147483647}};
    const std::string bytes = write(0);
    // Measures the text up to each line end. What follows the last line end is not measured.
    std::size_t start = 0;
    for (std::size_t end = bytes.find('\n'); end != std::string::npos;
         start = end + 1, end = bytes.find('\n', start))
        EXPECT_LE(end - start, 79u) << bytes.substr(start, end - start);
    // Figures too wide for their column are shortened: 98765432 becomes 98765k and 123456 becomes
    // 123k, while 1234567 still fits in full. The utilisation drops its decimals and rounds to
    // 1235.
    EXPECT_NE(bytes.find("02 Nov-08 Nov 9007T 123k 1234567  98765k  123k  12k   1235 " +
                         repeated('*', 20) + "\n"),
              std::string::npos);
    // The figures take 20 columns, which leaves 79 - 20 = 59 for the name. Of its 70 N's 11 go on
    // below, indented by the same 20.
    EXPECT_NE(bytes.find(" 1 2147484k  2147M  " + repeated('N', 59) + "\n" + repeated(' ', 20) +
                         repeated('N', 11) + "END\n"),
              std::string::npos);
    // The download count has room for all ten digits, so it is not shortened. Here the name starts
    // at column 15: 64 N's fit and 6 are left over.
    EXPECT_NE(bytes.find(" 1 2147483647  " + repeated('N', 64) + "\n" + repeated(' ', 15) +
                         repeated('N', 6) + "END\n"),
              std::string::npos);
}

}  // namespace
}  // namespace calsum
