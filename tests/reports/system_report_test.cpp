// Whole system reports, byte for byte, in plain and in bulletin mode.
#include "reports/system_report.h"

#include <gtest/gtest.h>

#include "reports/system_report_fixture.h"

namespace calsum {
namespace {

using test::graphRow;
using test::repeated;

// The usage figures of the documented example (hourly minutes before the carry-over) and its
// file tables, sorted by transfer count downwards, with the empty record sorted to the end.
void fillWorkedExample(Store& store) {
    // The averages come from these totals and not from the hourly table, whose minutes add up to
    // 3795: 1500 minutes over 120 calls give 12.50. Likewise the 45 downloads are independent of
    // the 16 that the file records below add up to.
    RunTotals& totals = store.totals;
    totals.firstDate = "22 Jun";
    totals.lastDate = "28 Jun";
    totals.dayCount = 7;
    totals.totalCalls = 120;
    totals.totalMinutes = 1500;
    totals.downloads = 45;
    totals.uploads = 12;
    totals.newCalls = 8;
    store.hourly.minutesPerHour = {40,  10,  0,   0,   0,   0,   0,   0,   35,  120, 180, 200,
                                   150, 260, 380, 300, 210, 190, 240, 330, 360, 400, 290, 100};
    TransferRecord& nodelist = test::putFile(store, 0, 'D', "nodelist.a47", 12);
    nodelist.sealinkCount = 5;
    nodelist.xmodemCount = 3;
    nodelist.zmodemCount = 4;
    TransferRecord& bbslist = test::putFile(store, 1, 'D', "bbslist.arc", 3);
    bbslist.ymodemCount = 1;
    bbslist.zmodemCount = 2;
    test::putFile(store, 2, 'U', "newfiles.zip", 2).zmodemCount = 2;
    test::putFile(store, 3, 'D', "c:\\files\\util\\sorter.exe", 1).xmodemCount = 1;
    store.highestTransfer = 4;  // slot 4 is the record no transfer used
    // These are the sums over the records above, uploads included: Zmodem 4 + 2 + 2 = 8, Xmodem 3
    // + 1 = 4. They must be set by hand because putFile fills only the record and the highest
    // slot.
    totals.sealinkTransfers = 5;
    totals.xmodemTransfers = 4;
    totals.ymodemTransfers = 1;
    totals.zmodemTransfers = 8;
}

// Each hour is filled up to its share of 350 minutes, which is 7 days of 50 minutes, after the
// carry-over. Hour 13 has 260 minutes, or 74.3 %, so it first appears in the 70 row; hour 1 has 10
// minutes, or 2.9 %, and misses even the 5 row. The rows are listed by hand, so a change to the
// hourly minutes means working them out again.
std::string workedExamplePercentRows() {
    const std::initializer_list<int> top = {14, 15, 19, 20, 21, 22};
    const std::initializer_list<int> mid = {10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
    const std::initializer_list<int> wide = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
    const std::initializer_list<int> low = {9,  10, 11, 12, 13, 14, 15, 16,
                                            17, 18, 19, 20, 21, 22, 23};
    const std::initializer_list<int> bottom = {0,  8,  9,  10, 11, 12, 13, 14, 15,
                                               16, 17, 18, 19, 20, 21, 22, 23};
    std::string rows;
    // The mark depends on the row and not on the hour: '*' from 35 up, '+' from 30 down. Hour 20
    // has 360 minutes, just over 100 %, and fills every row.
    for (const std::string& row : {
             graphRow("100 ", {14, 20, 21}, '*'),
             graphRow(" 95 ", {14, 20, 21, 22}, '*'),
             graphRow(" 90 ", top, '*'),
             graphRow(" 85 ", top, '*'),
             graphRow(" 80 ", top, '*'),
             graphRow(" 75 ", top, '*'),
             graphRow(" 70 ", {13, 14, 15, 19, 20, 21, 22}, '*'),
             graphRow(" 65 ", {13, 14, 15, 18, 19, 20, 21, 22}, '*'),
             graphRow(" 60 ", {13, 14, 15, 16, 18, 19, 20, 21, 22}, '*'),
             graphRow(" 55 ", {11, 13, 14, 15, 16, 18, 19, 20, 21, 22}, '*'),
             graphRow(" 50 ", mid, '*'),
             graphRow(" 45 ", mid, '*'),
             graphRow(" 40 ", wide, '*'),
             graphRow(" 35 ", wide, '*'),
             graphRow(" 30 ", {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}, '+'),
             graphRow(" 25 ", low, '+'),
             graphRow(" 20 ", low, '+'),
             graphRow(" 15 ", low, '+'),
             graphRow(" 10 ", bottom, '+'),
             graphRow("  5 ", bottom, '+'),
         })
        rows += row + "\n";
    return rows;
}

// The hourly minutes after the carry-over, as the example states them.
constexpr int kCarriedMinutes[24] = {40,  10,  0,   0,   0,   0,   0,   0,   35,  120, 180, 200,
                                     150, 260, 350, 330, 210, 190, 240, 330, 360, 350, 340, 100};

// In the carry-over hour 14 hands 30 of its 380 minutes to hour 15, and hour 21 hands 50 of its
// 400 to hour 22, while hour 20 keeps its 360. A cell is filled when the hour equals or passes the
// row's value: the 120 minutes of hour 9 fill the 120 row, but the 10 of hour 1 miss even the
// lowest, 15.
std::string workedExampleMinutesRows() {
    std::string rows;
    for (int value = 375; value > 0; value -= 15) {
        std::string row = (value < 100 ? "  " : " ") + std::to_string(value) + " :";
        for (int hour = 0; hour < 24; ++hour) row += kCarriedMinutes[hour] >= value ? " * " : "   ";
        rows += row + ":\n";
    }
    return rows;
}

// writeReport puts the rows back in slot order, so the download table shows slots 0, 1 and 3 and
// the upload table slot 2. The empty slot 4 prints nothing.
TEST(SystemReport, WorkedExampleInPlainLayout) {
    auto store = test::makeStore();
    fillWorkedExample(*store);
    test::SystemReportOutput output = test::writeReport(*store);

    // The title line is 40 blanks, which is what an empty title gives. The 18.63 % is 1500 of the
    // 8050 minutes in 7 days of 23 hours at 50 minutes. In the file rows a zero count becomes a
    // dash, even in the last column because a blank follows it, but the totals lines keep their
    // zeros.
    const std::string expected =
        std::string(test::kBanners) + repeated(' ', 40) + "\n" +
        "      Report for the days 22 Jun through 28 Jun for a total of   7 days.\n" +
        test::kProducedOn + test::kPercentTitle + "\n" + " %\n" + workedExamplePercentRows() +
        "    +" + repeated('-', 72) + "+\n" + test::kPercentLabels + "\n" +
        "Statistics based on the board being available for 23.0 hours per day\n"
        "with a total of 50.0 calls possible per hour.\n\n\n"
        "Total number of calls:   120     Total minutes BBS was in use:  1500 Min.\n"
        "                                 Average call duration       : 12.50 Min.\n"
        "                                 Utilization of the BBS      : 18.63 %\n\n\n"
        "                  File transactions       Average per day\n"
        "                  ---------------------------------------\n"
        "                  Downloads:   45                6.43\n"
        "                  Uploads  :   12                1.71\n\n\n"
        "Number of new calls: 8 \n"
        "Busiest hour was   : 2000\n"
        "\x0c\n" +
        test::kDescription + "System Report -- page 2\n" + "\n\n" + test::kMinutesTitle +
        workedExampleMinutesRows() + "     +" + repeated('-', 72) + "+\n" + test::kMinutesLabels +
        "\x0c\n" + test::kDescription + "System Report -- page 3\n" + test::kDownloadHead +
        repeated('-', 78) + "\n" +
        "nodelist.a47                           12     5     -     3     -     4     - \n"
        "bbslist.arc                             3     -     -     -     1     2     - \n"
        "c:\\files\\util\\sorter.exe                1     -     -     1     -     -     - \n"
        "\n\x0c\n\n\n" +
        test::kDescription + "System Report -- page 4\n" + test::kUploadHead + repeated('-', 78) +
        "\n" + "newfiles.zip                            2     -     -     -     -     2     - \n" +
        test::kTotalsTitle + repeated(' ', 18) + repeated('-', 29) + "\n" +
        test::totalsLines("  5", "  0", "  4", "  1", "  8", "  0") + "\n\x0c ";
    EXPECT_EQ(output.bytes, test::crlf(expected));
    EXPECT_EQ(output.console, test::kAllMarks);

    // The excerpts as the documentation prints them.
    EXPECT_NE(
        output.bytes.find(test::crlf(
            " 10 : +                       +  +  +  +  +  +  +  +  +  +  +  +  +  +  +  + :\n"
            "  5 : +                       +  +  +  +  +  +  +  +  +  +  +  +  +  +  +  + :\n"
            "    +------------------------------------------------------------------------+\n")),
        std::string::npos);
    // The 345 row shows the carry-over at work: hours 14 and 21 stand at 350 and are filled beside
    // hour 20, while hour 22 with its 340 is not.
    EXPECT_NE(
        output.bytes.find(test::crlf(
            "Minutes\n"
            " 375 :                                                                        :\n"
            " 360 :                                                             *          :\n"
            " 345 :                                           *                 *  *       :\n")),
        std::string::npos);
    // The busiest hour is judged on the carried minutes: hour 21 would lead with its raw 400, but
    // it drops to 350 and hour 20 wins with 360.
    EXPECT_EQ(output.figures.hours.busiestHour, 20);
    EXPECT_FLOAT_EQ(output.figures.systemReportUsage.averageCallMinutes, 12.5f);
}

// A small board in bulletin mode with the graphic characters and a follow-on file.
TEST(SystemReport, BulletinLayoutWithGraphicCharactersAndFollowOnFile) {
    auto store = test::makeStore();
    ReportSettings& settings = store->settings;
    settings.bulletinMode = true;
    settings.linesPerPage = 21;
    settings.followOnFile = "SYSNEXT";
    settings.reportTitle = "Opus Board";
    settings.graphChars = graphicGraphChars();
    RunTotals& totals = store->totals;
    totals.firstDate = "22 Jun";
    totals.lastDate = "22 Jun";
    totals.dayCount = 1;
    totals.totalCalls = 3;
    totals.totalMinutes = 80;
    totals.downloads = 2;
    totals.uploads = 1;
    totals.newCalls = 1;
    store->hourly.minutesPerHour[2] = 50;   // a full hour: 100 %
    store->hourly.minutesPerHour[3] = 20;   // 40 %
    store->hourly.minutesPerHour[12] = 10;  // 20 %
    // Slot 0 is left unused here, and the expected tables have no row for it.
    test::putFile(*store, 1, 'D', "readme.txt", 2).zmodemCount = 2;
    test::putFile(*store, 2, 'U', "new.arc", 1).sealinkCount = 1;
    totals.sealinkTransfers = 1;
    totals.zmodemTransfers = 2;
    test::SystemReportOutput output = test::writeReport(*store);

    // In the graph rows v replaces ':' as the border. The percentage graph picks its fill by row:
    // high from 65 up, mid from 60 to 35, low from 30 down.
    const char v = '\xB3', high = '\xB2', mid = '\xB1', low = '\xB0', line = '\xC4';
    std::string percentRows;
    // The sequence that ends a row already fits the next one, so it changes one row early: the 65
    // row, still drawn with high, ends with the bytes for the 60 row, and the 35 row with those
    // for the 30 row. Only the 35 row has a blank after them.
    for (int value = 100; value > 0; value -= 5) {
        std::string label =
            value == 100 ? "100 " : (value < 10 ? "  " : " ") + std::to_string(value) + " ";
        if (value >= 65) {
            percentRows +=
                graphRow(label, {2}, high, v) + (value == 65 ? "\x16\x01\x02\n" : "\x16\x01\x0c\n");
        } else if (value >= 45) {
            percentRows += graphRow(label, {2}, mid, v) + "\x16\x01\x02\n";
        } else if (value >= 35) {
            percentRows += graphRow(label, {2, 3}, mid, v) +
                           (value == 35 ? "\x16\x01\x01 \n" : "\x16\x01\x02\n");
        } else {
            // Hour 12 has 10 of 50 minutes, exactly 20 %, so it joins from the 20 row down.
            percentRows += graphRow(label,
                                    value > 20 ? std::initializer_list<int>{2, 3}
                                               : std::initializer_list<int>{2, 3, 12},
                                    low, v) +
                           "\x16\x01\x01\n";
        }
    }
    // Unlike the percentage graph, this one uses high in every row and ends its rows without a
    // sequence. The scale is 5 minutes a row, and the top three rows stay empty because the
    // largest hour has 50 minutes.
    std::string minutesRows = graphRow("  65 ", {}, high, v) + "\n" +
                              graphRow("  60 ", {}, high, v) + "\n" +
                              graphRow("  55 ", {}, high, v) + "\n";
    for (int value = 50; value > 0; value -= 5) {
        std::string label = (value < 10 ? "   " : "  ") + std::to_string(value) + " ";
        minutesRows += (value > 20   ? graphRow(label, {2}, high, v)
                        : value > 10 ? graphRow(label, {2, 3}, high, v)
                                     : graphRow(label, {2, 3, 12}, high, v)) +
                       "\n";
    }

    // The follow-on name stands twice, after an F in the first line and after an S in the last.
    // That F has to begin a literal of its own: a hex escape takes in every hex digit that
    // follows, so joined to \x0f it would become part of the number. The utilization is 80 of 1 x
    // 23 x 50 = 1150 minutes, or 6.96 %.
    const std::string expected =
        std::string("\x0c \x0b \x16\x01\x0e  \x0f") + "FSYSNEXT \n" + test::kBanners +
        "\x16\x01\x0f " + repeated(' ', 35) + "Opus Board" + "\x16\x01\x02\n" +
        "      Report for the days 22 Jun through 22 Jun for a total of   1 days.\n" +
        test::kProducedOn + test::kPercentTitle + "\x16\x01\x0e \x0b \x01 \x0c \x16\x01\x0c\n" +
        " %\n" + percentRows + "    \xC0" + repeated(line, 72) + "\xD9" + "\x16\x01\x0f\n" +
        test::kPercentLabels + "\n\x16\x01\x0e \x01" + "\n" +
        "Statistics based on the board being available for 23.0 hours per day\n"
        "with a total of 50.0 calls possible per hour.\n\n\n"
        "Total number of calls:     3     Total minutes BBS was in use:    80 Min.\n"
        "                                 Average call duration       : 26.67 Min.\n"
        "                                 Utilization of the BBS      :  6.96 %\n\n\n"
        "                  File transactions       Average per day\n"
        "                  " +
        repeated(line, 39) + "\n" +
        "                  Downloads:    2                2.00\n"
        "                  Uploads  :    1                1.00\n\n\n"
        "\x16\x01\x02\n"
        "Number of new calls: 1 \n"
        "Busiest hour was   : 0200\n"
        "\n\x16\x01\x0e \x04 \x0c \x05 \x16\x01\x02" +
        "\n" + test::kDescription + "System Report -- page 2\n" + "\x16\x01\x0b " + "\n\n" +
        test::kMinutesTitle + minutesRows + "     \xC0" + repeated(line, 72) + "\xD9\n" +
        test::kMinutesLabels + "\x16\x01\x0e \x01 \x0b \x0c \x05 \x16\x01\x02\n" +
        test::kDescription + "System Report -- page 3\n" + "\x16\x01\x0c " + test::kDownloadHead +
        repeated(line, 78) + "\x16\x01\x0e\n" +
        "readme.txt                              2     -     -     -     -     2     - "
        "\x16\x01\x0e\n" +
        "\n\x01 \x0b \x0c \x05 \x16\x01\x02 " + "\n\n" + test::kDescription +
        "System Report -- page 4\n" + "\x16\x01\x0c " + test::kUploadHead + repeated(line, 78) +
        "\x16\x01\x0e\n" +
        "new.arc                                 1     1     -     -     -     -     - "
        "\x16\x01\x0e\n" +
        "\x16\x01\x0e " + test::kTotalsTitle + repeated(' ', 18) + repeated(line, 29) + "\n" +
        test::totalsLines("  1", "  0", "  0", "  0", "  2", "  0") + "\n\x16\x01\x0e \x01" +
        " \x0c \x05 \x0f" + "SSYSNEXT \n";
    EXPECT_EQ(output.bytes, test::crlf(expected));
    EXPECT_EQ(output.console, test::kAllMarks);
}

// Without a follow-on file the first line runs on into the description line and the report
// ends right after the last colour change.
TEST(SystemReport, BulletinLayoutWithoutFollowOnFile) {
    // An empty name and a single blank both count as no follow-on file. Each round starts from a
    // new store without calls or files, so this also covers a report whose transfer totals are
    // zero.
    for (const char* followOn : {"", " "}) {
        auto store = test::makeStore();
        store->settings.bulletinMode = true;
        store->settings.linesPerPage = 21;
        store->settings.followOnFile = followOn;
        std::string bytes = test::writeReport(*store).bytes;
        const std::string head =
            test::crlf(std::string("\x0c \x0b \x16\x01\x0e ") + test::kBanners);
        EXPECT_EQ(bytes.substr(0, head.size()), head);
        const std::string end = test::crlf(
            test::totalsLines("  0", "  0", "  0", "  0", "  0", "  0") + "\n\x16\x01\x0e \x01");
        // Stops the test if the report is shorter than the expected end, because the unsigned
        // subtraction below would wrap round and substr would throw.
        ASSERT_GE(bytes.size(), end.size());
        EXPECT_EQ(bytes.substr(bytes.size() - end.size()), end)
            << "follow-on \"" << followOn << '"';
        EXPECT_EQ(bytes.find('\x0f' + std::string("F")), std::string::npos);
    }
}

// A report that cannot be stored is still written to its end; the caller sees the failure.
TEST(SystemReport, FailedWritesDoNotStopTheWriter) {
    auto store = test::makeStore();
    fillWorkedExample(*store);
    // writeReport cannot be used, since it expects the file to close without an error, so the
    // clock is pinned here.
    test::pinClock();
    TextWriter report;
    // On Linux /dev/full can be opened for writing but fails each write for lack of space, so the
    // error arises only after the report was opened successfully.
    if (!createTextFile(report, "/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    Console console = memoryConsole();
    writeSystemReport(*store, computeWeekFigures(*store, readClock()), console, report);
    EXPECT_FALSE(closeTextFile(report));
    flushConsole(console);
    // The full row of progress marks is the evidence that the writer went through to its last step
    // despite the failed file.
    EXPECT_EQ(console.consoleText, test::kAllMarks);
}

}  // namespace
}  // namespace calsum
