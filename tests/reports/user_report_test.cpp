/*
 * Checks the user report byte for byte, in its plain form and as a bulletin with control bytes.
 * The tests fill a Store through the fixture's helpers; write() then computes the week's figures,
 * puts the callers in slot order, writes a real file and reads it back. Expected texts are built
 * with bare line ends and mostly turned into the file's form by test::crlf. The figures, console
 * marks and close result of the latest write stay in the fixture for further checks. Tests that
 * loop over cases make a new store for each, before any helper fills it.
 */
#include "reports/user_report.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/open_text_file.h"
#include "support/gcc12_restrict.h"
#include "support/test_support.h"

namespace calsum {
namespace {

const std::string kDescription = "CalSum -- Generates statistical reports on Opus log files\n";
// Built from kDescription, which must stay above it: strings at namespace scope are initialised in
// the order they are defined. Later pages repeat the description without the version.
const std::string kBanner = kDescription + "Version 1.0.0\n";
// No line end at the close, because a bulletin puts colour bytes between the heading and its line
// end. kUploadColumns is kept the same way.
const std::string kColumnHeading =
    "User's Name            Total  Calls  Calls  Avg-time  DL   UL  Custom    Net\n"
    "                      minutes  this    to     for              welcome  charges\n"
    "                        this report   date this report";
const std::string kUploadColumns = "Filename                         User Name";
const std::string kDownloadsTitle = "                     Downloaded Files by User\n\n";
// Off a terminal, without the 0x16 a terminal gets.
const std::string kProgressMarks =
    ". . . . . . . . . . . . . . . "
    ". . . . "
    ". . \n";
// 0xC4 is 196, more than a signed char can hold, hence the explicit cast.
const char kGraphicBar = static_cast<char>(0xC4);

std::string rule(int count, char c = '-') {
    return std::string(static_cast<std::size_t>(count), c);
}

// Text as long as the width or longer comes back whole, never cut. The test also protects the
// unsigned subtraction, which would wrap round to a huge count for longer text.
std::string pad(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// Keeps numbered names equally long and in reading order, 7 giving "07" and 10 giving "10". It is
// meant for values from 0 up; a minus sign would end up behind the zero.
std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// A line is 30 + 3 + 25 = 58 characters, trailing blanks included, since the report pads the last
// column too.
std::string uploadLine(const std::string& file, const std::string& caller) {
    return pad(file, 30) + "   " + pad(caller, 25) + "\n";
}

// A file line of the downloads list as the report shows it.
std::string shownFile(const std::string& file) {
    // The three leading blanks matter: a line that starts with another character is taken for a
    // caller's heading and underlined.
    return "   " + pad(file, 35) + "\n";
}

// The text from the first `from` up to (not including) the next `to`.
std::string between(const std::string& text, const std::string& from, const std::string& to) {
    // A text that is not found gives a marker naming it, so the failing comparison shows what was
    // missing instead of throwing from substr.
    std::size_t start = text.find(from);
    if (start == std::string::npos)
        return "<no " + from + ">";
    // The search starts behind `from`, so an end text that also occurs inside `from` does not
    // close the range too early.
    std::size_t end = text.find(to, start + from.size());
    if (end == std::string::npos)
        return "<no " + to + ">";
    return text.substr(start, end - start);
}

struct UserReportTest : ::testing::Test {
    test::TempDir dir;
    std::unique_ptr<Store> store = test::makeStore();
    // The progress marks of the latest write, checked apart from the report itself.
    std::string console;
    WeekFigures figures;           // what the latest write wrote from
    int32_t nextListedFile = 300;  // file slots for downloads, beyond every listed slot
    // The result of closing the latest report; it is false when writing failed, even though the
    // writer ran to its end.
    bool reportClosedCleanly = false;

    // write() reads the clock, so the moment and the time zone are pinned; otherwise the "Produced
    // on" line would differ from run to run. tzset() makes the C library take up the new TZ. The
    // period's dates are set separately and do not follow from the clock.
    void SetUp() override {
        ::setenv("SOURCE_DATE_EPOCH", test::kPinnedEpoch, 1);
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        store->totals.firstDate = "22 Jun";
        store->totals.lastDate = "28 Jun";
    }

    // Works on the current store, so in a loop it has to come after the new store is made, or its
    // settings are lost with the old one.
    void bulletin(const std::string& followOnFile) {
        store->settings.bulletinMode = true;
        store->settings.linesPerPage = 21;
        store->settings.followOnFile = followOnFile;
    }

    // Fills a caller's counts; the figures work out the average.
    void caller(int32_t slot, const std::string& name, int32_t minutes, int32_t calls,
                int32_t toDate, int32_t downloads = 0, int32_t uploads = 0, int32_t welcomes = 0,
                int32_t charges = 0) {
        UserRecord& user = userAt(*store, slot);
        user.name = name;
        user.minutesThisReport = minutes;
        user.callsThisReport = calls;
        user.callsToDate = toDate;
        user.downloadCount = downloads;
        user.uploadCount = uploads;
        user.customWelcomes = welcomes;
        user.netCharges = charges;
        // The highest slot only rises, so callers may be filled in any order. The report's walk
        // over the slots ends there. The run's totals are not touched; a test that needs them sets
        // them itself.
        if (slot > store->highestUser)
            store->highestUser = slot;
    }

    // Kind 'U' puts the slot in the uploads list, and 'D' keeps it out.
    void transfer(int32_t slot, char kind, const std::string& file, const std::string& by) {
        TransferRecord& record = transferAt(*store, slot);
        record.kind = kind;
        record.fileName = file;
        record.callerName = by;
        record.transferCount = 1;
        if (slot > store->highestTransfer)
            store->highestTransfer = slot;
    }

    // The files a caller downloaded, in order; the caller's download count becomes theirs.
    void downloaded(int32_t slot, const std::string& name, const std::vector<std::string>& files) {
        // Minutes, calls and the other counts are left alone, so this can follow caller() for the
        // same slot. The download count is replaced, not added to.
        UserRecord& user = userAt(*store, slot);
        user.name = name;
        user.downloadCount = static_cast<int32_t>(files.size());
        for (std::size_t i = 0; i < files.size(); ++i) {
            transferAt(*store, nextListedFile).fileName = files[i];
            // The list holds transfer slot numbers, not names, and a file named twice gets two
            // slots. highestTransfer is not raised, so these slots stay out of the uploads
            // section.
            user.downloadList[i] = nextListedFile++;
        }
        if (slot > store->highestUser)
            store->highestUser = slot;
    }

    // With no name given, the report goes to the temporary directory and its bytes are returned. A
    // given name is written to but not read back, and the result is empty: a device such as
    // /dev/full would never come to an end when read.
    std::string write(const std::string& reportName = "") {
        figures = computeWeekFigures(*store, readClock());
        // The rows in slot order, as each test lays them out; the sort has tests of its own.
        for (std::size_t slot = 0; slot < figures.callerOrder.size(); ++slot)
            figures.callerOrder[slot] = slot;
        std::string name = reportName.empty() ? dir.file("user.rpt") : reportName;
        TextWriter report;
        EXPECT_TRUE(createTextFile(report, name));
        Console marks = memoryConsole();
        writeUserReport(*store, figures, marks, report);
        // Buffered output may fail only when it is flushed at the close, so this result is kept
        // for the test to judge.
        reportClosedCleanly = closeTextFile(report);
        flushConsole(marks);
        console = marks.consoleText;
        return reportName.empty() ? test::readFile(name) : std::string();
    }
};

// Two callers of the worked example, an unused slot 0 and an unnamed slot with minutes.
void workedExample(UserReportTest& t) {
    t.store->settings.reportTitle = "Weekly report";
    t.caller(1, "JOHN SMITH", 125, 4, 37, 3, 0, 1, 0);
    t.caller(2, "MARY JONES", 60, 1, 1, 10, 2, 0, 0);
    t.caller(3, "", 7, 1, 3);
    RunTotals& totals = t.store->totals;
    // The 185 minutes are those of the two named callers, 125 + 60; the unnamed slot's 7 are left
    // out. Six calls are set, but the report shows 5, which gives the average of 185 / 5 = 37.00.
    totals.totalMinutes = 185;
    totals.totalCalls = 6;
    totals.downloads = 13;
    totals.uploads = 2;
    t.transfer(1, 'D', "readme.txt", "JOHN SMITH");
    t.transfer(2, 'U', "newprog.zip", "MARY JONES");
    t.transfer(3, 'D', "games.zip", "MARY JONES");
    t.transfer(4, 'U', "patch.arc", "MARY JONES");
    // readme.txt is there twice on purpose: the list keeps duplicates and their order, and the
    // heading counts 3 files.
    t.downloaded(1, "JOHN SMITH", {"readme.txt", "games.zip", "readme.txt"});
    std::vector<std::string> maryFiles;
    for (int i = 1; i <= 10; ++i) maryFiles.push_back("f" + twoDigits(i) + ".zip");
    t.downloaded(2, "MARY JONES", maryFiles);
}

std::string maryFiles() {
    std::string text;
    for (int i = 1; i <= 10; ++i) text += shownFile("f" + twoDigits(i) + ".zip");
    return text;
}

// John's average is 125 / 4 = 31.25. Counts of zero show as dashes here, while the totals line
// below keeps its 0.
const std::string kWorkedRows =
    "JOHN SMITH              125     4      37    31.25     3    -    1        - \n"
    "MARY JONES               60     1       1    60.00    10    2    -        - \n";
const std::string kWorkedTotals =
    "Totals:                 185     5     ---    37.00     13   2  ---        0";
const std::string kHeadDetails =
    "                    Report of Individual User Activities\n"
    "                    for the period 22 Jun through 28 Jun.\n"
    "                    Produced on  6/5/88  at  09:03:07.\n\n"
    "\n";

TEST_F(UserReportTest, PlainReportOfTheWorkedExample) {
    workedExample(*this);
    // The title is centred in 80 columns: (80 - 13) / 2 gives 33 blanks for "Weekly report". The
    // callers fill page 1, the uploads page 2 and the downloads page 3. A heading's rule is one
    // longer than its text: "JOHN SMITH downloaded 3 files" has 29 characters and gets 30.
    std::string expected =
        kBanner + "\n\n" + std::string(33, ' ') + "Weekly report\n" + kHeadDetails +
        kColumnHeading + "\n" + rule(79) + "\n" + kWorkedRows + rule(76) + "\n" + kWorkedTotals +
        "\n\n(Incomplete logons:  2)\n"
        "\x0c\n\n" +
        kDescription +
        "User Report -- page 2\n\n"
        "\n\n                  Uploads by Users  \n                  " +
        rule(16) + "\n\n" + kUploadColumns + "\n" + rule(79) + "\n" +
        uploadLine("newprog.zip", "MARY JONES") + uploadLine("patch.arc", "MARY JONES") +
        "\n\n\x0c\n\n" + kDescription + "User Report -- page 3\n\n\n\n\n" + kDownloadsTitle +
        "JOHN SMITH downloaded 3 files\n" + rule(30) + "\n" + shownFile("readme.txt") +
        shownFile("games.zip") + shownFile("readme.txt") + "\n" +
        "MARY JONES downloaded 10 files\n" + rule(31) + "\n" + maryFiles() + "\n" + "\x0c";
    EXPECT_EQ(write(), test::crlf(expected));
    EXPECT_EQ(figures.callers.callTotal, 5);
    EXPECT_EQ(console, kProgressMarks);
}

// The same data as the plain report, so a difference between the two lies in the framing. The last
// page change falls behind Mary's tenth file, which leaves page 4 with the title but no files.
TEST_F(UserReportTest, BulletinReportOfTheWorkedExampleWithGraphicCharacters) {
    workedExample(*this);
    bulletin("NEXTBULL");
    store->settings.graphChars = graphicGraphChars();
    const char bar = kGraphicBar;
    // The '*' that ends MARY's block is line 17 of the section: it starts a new page.
    std::string expected =
        "\x0c \x16\x01\x02\n" + kBanner + "\n\n" + "\x16\x01\x0f" + std::string(33, ' ') +
        "Weekly report" + "\x16\x01\x0c\n" + kHeadDetails + "\x16\x01\x02" + kColumnHeading +
        "\x16\x01\x0c\n" + rule(79, bar) + "\x16\x01\x0e \n" + kWorkedRows + "\x16\x01\x0c" +
        rule(76, bar) + "\x16\x01\x0f\n" + kWorkedTotals + " \x16\x01\x03\n" +
        "\n(Incomplete logons:  2)\n" + "\x16\x01\x0e \x04 \x0b \x0c \x05 \x16\x01\x02 " + "\n" +
        kDescription + "User Report -- page 2\n\n" +
        "\n\n                  Uploads by Users  \x16\x01\x0c\n" + "                  " +
        rule(16, bar) + "\x16\x01\x02 " + "\n\n" + kUploadColumns + "\x16\x01\x0c\n" +
        rule(79, bar) + "\x16\x01\x0e\n" + uploadLine("newprog.zip", "MARY JONES") +
        uploadLine("patch.arc", "MARY JONES") + "\n\n\x01 \x0b \x0c \x05 \x16\x01\x02\n" + "\n" +
        kDescription + "User Report -- page 3\n\n" + "\n\n\n" + "\x16\x01\x0c" + kDownloadsTitle +
        "\x16\x01\x02" + "JOHN SMITH downloaded 3 files\n" + rule(30, bar) + "\x16\x01\x0e\n" +
        shownFile("readme.txt") + shownFile("games.zip") + shownFile("readme.txt") + "\n" +
        "\x16\x01\x02" + "MARY JONES downloaded 10 files\n" + rule(31, bar) + "\x16\x01\x0e\n" +
        maryFiles() + "\x04 \x0c \x16\x01\x02" + "\n" + kDescription + "User Report -- page 4\n\n" +
        "\n\n" + kDownloadsTitle + "\n" + "\n" + "\x01\n" + " \x05 \x0f" + "SNEXTBULL \n";
    EXPECT_EQ(write(), test::crlf(expected));
    EXPECT_EQ(figures.callers.callTotal, 5);
    EXPECT_EQ(console, kProgressMarks);
}

TEST_F(UserReportTest, RowsRewriteLoneZerosOutsideTheAverage) {
    // A zero with blanks on both sides turns into a dash even inside a name. The average of 45 / 3
    // = 15.00 stays as it is.
    caller(1, "AGENT 0 SMITH", 45, 3, 0, 2);
    // The zero that starts the line has no blank before it and is kept. With no calls there is
    // nothing to divide by, and the average is a dash.
    caller(2, "0 COOL", 5, 0, 1);
    // "00", 100 and 10 contain zeros but are not lone ones, so they stay; a negative charge is
    // printed with its sign.
    caller(3, "ROOM 00 A", 100, 2, 100, 0, 1, 10, -5);
    // The name has 30 characters, more than its column. It is printed whole and pushes the figures
    // to the right.
    caller(4, "BARTHOLOMEW VANDERSLOOT-HUGHES", 20, 1, 9);
    // No minutes means no row, and the caller counts as an incomplete logon instead. With the
    // unused slot 0 that makes the 2 expected below.
    caller(5, "NO MINUTES", 0, 2, 7, 1);
    std::string report = write();
    EXPECT_EQ(
        between(report, "AGENT", rule(76)),
        test::crlf("AGENT - SMITH            45     3       -    15.00     2    -    -        - \n"
                   "0 COOL                    5     -       1       -       -    -    -        - \n"
                   "ROOM 00 A               100     2     100    50.00     -    1   10       -5 \n"
                   "BARTHOLOMEW VANDERSLOOT-HUGHES     20     1       9    20.00     -    -    -   "
                   "     - \n"));
    EXPECT_NE(report.find("\r\n(Incomplete logons:  2)\r\n"), std::string::npos);
}

TEST_F(UserReportTest, TotalsAverageIsZeroOnceNoCallsRemain) {
    struct Case {
        int32_t callsBefore;
        const char* totals;
    };
    // The count drops by one, from 1 to 0 and from 0 to -1. Neither may be used as a divisor, so
    // the average is 0.00 although there are 9 minutes.
    const Case cases[] = {
        {1, "Totals:                   9     0     ---     0.00      0   0  ---        0\r\n"},
        {0, "Totals:                   9    -1     ---     0.00      0   0  ---        0\r\n"},
    };
    for (const Case& c : cases) {
        store = test::makeStore();
        caller(1, "", 9, 1, 1);
        store->totals.totalMinutes = 9;
        store->totals.totalCalls = c.callsBefore;
        std::string report = write();
        // The cut ends before "\n" and so still holds the "\r"; the expected lines therefore spell
        // out "\r\n" and need no crlf().
        EXPECT_EQ(between(report, "Totals:", "\n") + "\n", c.totals) << c.callsBefore;
        EXPECT_EQ(figures.callers.callTotal, c.callsBefore - 1);
        // Slot 0, never used, is an incomplete logon too.
        EXPECT_NE(report.find("\r\n(Incomplete logons:  2)\r\n"), std::string::npos);
    }
}

// The figures must agree with what the table test gives caller(): 10 minutes, 1 call and 5 to
// date, hence the average of 10.00.
std::string callerRow(int slot) {
    return pad("CALLER " + twoDigits(slot), 20) +
           "     10     1       5    10.00     -    -    -        - \n";
}

TEST_F(UserReportTest, CallerTableBreaksPagesOnlyWithThreeSlotsToFollow) {
    struct Case {
        bool bulletinMode;
        int32_t highestUser;
        int32_t lastListed;  // later slots have no minutes
        std::vector<int32_t> breaksAfter;
    };
    // Slots count from 0. With 39 as the highest, 37, 38 and 39 follow slot 36 and the page
    // breaks; with 38 only two follow and it does not. In the bulletin with 21, the break after 18
    // again leaves three. In the last case 6, 7 and 8 count as slots to follow although they print
    // no rows.
    const Case cases[] = {
        {false, 39, 39, {36}},
        {false, 38, 38, {}},  // 39 rows: the page runs two rows long
        {true, 21, 21, {5, 18}},
        {true, 8, 5, {5}},  // the slots after the break list nothing
    };
    for (const Case& c : cases) {
        store = test::makeStore();
        if (c.bulletinMode)
            bulletin("");
        for (int32_t slot = 0; slot <= c.highestUser; ++slot)
            caller(slot, "CALLER " + twoDigits(slot), slot <= c.lastListed ? 10 : 0, 1, 5);
        std::string heading = kColumnHeading + (c.bulletinMode ? "\x16\x01\x0c\n" : "\n") +
                              rule(79) + (c.bulletinMode ? "\x16\x01\x0e \n" : "\n");
        std::string expected = heading;
        int page = 1;
        for (int32_t slot = 0; slot <= c.highestUser; ++slot) {
            if (slot <= c.lastListed)
                expected += callerRow(slot);
            for (int32_t after : c.breaksAfter) {
                if (after != slot)
                    continue;
                expected += c.bulletinMode ? "\x16\x01\x02 \n\n\x01 \x0b \x0c \x05 \x16\x01\x02"
                                           : "\n\n\x0c\n";
                // The first page has no number in this table's text, so the counter starts at 1
                // and is raised before use: the first break reads "page 2". Only these continued
                // pages put their heading in parentheses.
                expected += "\n" + kDescription + "(User Report -- page " + std::to_string(++page) +
                            ")\n\n" + heading;
            }
        }
        expected += c.bulletinMode ? "\x16\x01\x0c" + rule(76) + "\x16\x01\x0f\n" : rule(76) + "\n";
        EXPECT_EQ(between(write(), "User's Name", "Totals:"), test::crlf(expected))
            << c.highestUser;
    }
}

TEST_F(UserReportTest, UploadsListInSlotOrderAndBreakPages) {
    struct Case {
        bool bulletinMode;
        int32_t highestTransfer;
        std::vector<int32_t> breaksAfter;
    };
    // The first bulletin page lists ten uploads, slots 1 to 11 without 5, and the next one
    // thirteen, 12 to 24. The plain page breaks after slot 42 with nothing left to list, unlike
    // the caller table, which wants slots to follow.
    const Case cases[] = {
        {true, 25, {11, 24}},  // slot 5 holds a download
        {false, 42, {42}},     // a break after the very last slot too
    };
    for (const Case& c : cases) {
        store = test::makeStore();
        caller(1, "UPLOADER", 10, 1, 1);
        if (c.bulletinMode)
            bulletin("");
        for (int32_t slot = 1; slot <= c.highestTransfer; ++slot)
            transfer(slot, slot == 5 ? 'D' : 'U', "up" + twoDigits(slot) + ".zip", "UPLOADER");
        std::string expected =
            "Uploads by Users  " + std::string(c.bulletinMode ? "\x16\x01\x0c\n" : "\n") +
            "                  " + rule(16) + (c.bulletinMode ? "\x16\x01\x02 " : "") + "\n\n" +
            kUploadColumns + (c.bulletinMode ? "\x16\x01\x0c\n" : "\n") + rule(79) +
            (c.bulletinMode ? "\x16\x01\x0e\n" : "\n");
        // The uploads section itself starts on page 2, so its first continued page is 3. The
        // downloads section then takes the next number: 5 in the bulletin case, 4 in the plain
        // one.
        int page = 2;
        for (int32_t slot = 1; slot <= c.highestTransfer; ++slot) {
            if (slot != 5)
                expected += uploadLine("up" + twoDigits(slot) + ".zip", "UPLOADER");
            for (int32_t after : c.breaksAfter) {
                if (after != slot)
                    continue;
                expected += (c.bulletinMode ? "\x04 \x0c \x16\x01\x02" : "\x0c\n");
                expected += "\n" + kDescription + "User Report -- page " + std::to_string(++page) +
                            "\n\n\n\n" + (c.bulletinMode ? "\x16\x01\x02" : "") + kUploadColumns +
                            "\n" + rule(79) + (c.bulletinMode ? "\x16\x01\x0c" : "") + "\n";
            }
        }
        expected += c.bulletinMode ? "\n\n\x01 \x0b \x0c \x05 \x16\x01\x02\n" : "\n\n\x0c\n";
        expected += "\n" + kDescription + "User Report -- page " + std::to_string(++page) +
                    "\n\n\n\n\n" + (c.bulletinMode ? "\x16\x01\x0c" : "");
        // The end text contains line ends, so it has to be in the file's form as well, or it would
        // not be found.
        EXPECT_EQ(between(write(), "Uploads by Users", test::crlf(kDownloadsTitle)),
                  test::crlf(expected))
            << c.highestTransfer;
    }
}

TEST_F(UserReportTest, DownloadsSectionRendersEachLineByItsFirstCharacter) {
    caller(1, "ANN LEE", 10, 1, 1, 3);
    // Longer than the 106 characters of a name that fit in one piece, so 120 - 106 = 14 are left
    // for a second.
    const std::string longPath(120, 'p');
    downloaded(0, "", {"orphan.zip"});  // credited before any caller was known
    downloaded(1, "ANN LEE", {"a.zip", "b.zip", "a.zip"});
    std::vector<std::string> bobFiles;
    for (int i = 1; i <= 90; ++i) bobFiles.push_back("b" + twoDigits(i) + ".zip");
    downloaded(2, "BOB RAY", bobFiles);
    downloaded(3, "", {longPath});  // no heading: its line follows the block before it
    // Line 43 (the 41st of BOB's files) and line 90 find a full page; the long line comes in
    // two pieces, the second taken for a heading.
    std::string expected = kDownloadsTitle + shownFile("orphan.zip") +
                           "ANN LEE downloaded 3 files\n" + rule(27) + "\n" + shownFile("a.zip") +
                           shownFile("b.zip") + shownFile("a.zip") + "\n" +
                           "BOB RAY downloaded 90 files\n" + rule(28) + "\n";
    for (int i = 1; i <= 90; ++i) {
        // The page change comes before the file that finds the page full, 47 files apart.
        // Downloads start on page 3, so these pages are 4 and 5.
        if (i == 41 || i == 88)
            expected += "\x0c\n" + kDescription + "User Report -- page " +
                        std::to_string(i == 41 ? 4 : 5) + "\n\n\n\n" + kDownloadsTitle + "\n";
        expected += shownFile("b" + twoDigits(i) + ".zip");
    }
    // The second piece has 14 letters and no leading blanks, so it gets a heading's underline of
    // 14 + 1 = 15 characters.
    expected +=
        "\n   " + longPath.substr(0, 106) + longPath.substr(106) + "\n" + rule(15) + "\n" + "\x0c";
    std::string report = write();
    std::size_t section = report.find(test::crlf(kDownloadsTitle));
    // Stops the test here, because substr() throws when given the position of a failed search.
    ASSERT_NE(section, std::string::npos);
    EXPECT_EQ(report.substr(section), test::crlf(expected));
}

TEST_F(UserReportTest, EmptyDownloadsListEndsWithTheTitleAndFollowOnReference) {
    struct Case {
        bool bulletinMode;
        std::string followOnFile;
        std::string ending;
    };
    // A single blank as the follow-on file counts as none, so that bulletin ends with the bare
    // closing line. A real name adds the line that refers to it, and a plain report ends with its
    // form feed.
    const Case cases[] = {
        {false, "", "\x0c"},
        {true, " ", "\x01\n"},
        {true, "NEXTBULL", "\x01\n \x05 \x0fSNEXTBULL \n"},
    };
    for (const Case& c : cases) {
        store = test::makeStore();
        caller(1, "SOLE CALLER", 10, 1, 1);
        if (c.bulletinMode)
            bulletin(c.followOnFile);
        std::string report = write();
        std::string title = test::crlf(kDownloadsTitle);
        ASSERT_NE(report.find(title), std::string::npos);
        EXPECT_EQ(report.substr(report.find(title) + title.size()), test::crlf(c.ending))
            << c.followOnFile;
        EXPECT_EQ(console, kProgressMarks);
    }
}

TEST_F(UserReportTest, FailingWritesStillRunToTheEnd) {
    workedExample(*this);
    // /dev/full can be opened, but writing to it fails as on a full disk. The failure must not cut
    // the run short: all marks still appear and the figures are complete.
    write("/dev/full");
    EXPECT_FALSE(reportClosedCleanly);
    EXPECT_EQ(console, kProgressMarks);
    EXPECT_EQ(figures.callers.callTotal, 5);
}

}  // namespace
}  // namespace calsum
