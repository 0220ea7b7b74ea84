/*
 * Checks how call lines change the store: who the current caller is, calls, minutes, charges,
 * dates, and whether transfers are counted. Tests of a course of events pass lines through a
 * LogFeed, because a logon decides which slot the later lines are credited to and a line's date is
 * compared with the one before. Tests of a single line put it into logLine and call
 * interpretCallLine on a new store, where slot 0 is the current caller. The expected values also
 * fix what happens with odd input: missing fields, numbers too large, impossible hours, and a full
 * table of callers.
 */
#include "log/call_line.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "log/log_feed.h"
#include "support/test_support.h"

namespace calsum {
namespace {

using test::callLine;
using test::feedLines;
using test::interpretCallLine;
using test::interpretTransferLine;
using test::LogFeed;
using test::standardOutput;

// Writes the same length as Len and Today. The name is printed with its size because a string_view
// need not end in a zero byte. The time is fixed at 20:45:02, so up to 45 minutes of a call fall
// in hour 20 and the rest in hour 19.
std::string offLine(std::string_view name, int calls, int length) {
    return callLine(formatText("%.*s off-line. Calls=%d, Len=%d, Today=%d",
                               static_cast<int>(name.size()), name.data(), calls, length, length),
                    "22 Jun", "20:45:02");
}

// The logon line, which makes the named caller the current one.
std::string calling(std::string_view name) {
    return callLine(std::string(name) + " calling");
}

TEST(CallLine, SessionFillsTheCallersRecordAndTheTotals) {
    auto store = test::makeStore();
    LogFeed feed{*store};
    ASSERT_EQ(feedLines(feed, {callLine("Begin, Opus 1.03b"), calling("Ann Brook"),
                               callLine("Custom welcome shown"), callLine("Matrix charge 25"),
                               offLine("Ann Brook", 37, 16)}),
              1);
    EXPECT_EQ(store->highestUser, 1);  // the first call line was no logon: slot 0 stays empty
    EXPECT_EQ(store->currentUser, 1);
    EXPECT_EQ(userAt(*store, 0).name, "");
    const UserRecord& ann = userAt(*store, 1);
    EXPECT_EQ(ann.name, "Ann Brook");
    EXPECT_EQ(ann.callsThisReport, 1);
    // The calls to date are taken from the line's Calls=37, while the calls of this report are
    // counted line by line.
    EXPECT_EQ(ann.callsToDate, 37);
    EXPECT_EQ(ann.minutesThisReport, 16);
    EXPECT_EQ(ann.customWelcomes, 1);
    EXPECT_EQ(ann.netCharges, 25);
    EXPECT_EQ(store->totals.totalCalls, 1);
    EXPECT_EQ(store->totals.totalMinutes, 16);
    EXPECT_EQ(store->totals.totalNetCharges, 25);
    // A call is new when the line says it is the caller's first; 37 is not.
    EXPECT_EQ(store->totals.newCalls, 0);
    EXPECT_TRUE(store->skipTransfers);
}

TEST(CallLine, KnownCallerReleasesTheTentativeSlotForTheNextNewCaller) {
    auto store = test::makeStore();
    LogFeed feed{*store};
    // Ann takes slot 1 and Bob slot 2. Ann's second logon is first given slot 3, then found in
    // slot 1, so slot 3 is left empty but highestUser still includes it.
    feedLines(feed, {callLine("Begin"), calling("Ann Brook"), offLine("Ann Brook", 3, 10),
                     calling("Bob Cole"), calling("Ann Brook")});
    EXPECT_EQ(store->totals.totalCalls, 3);
    EXPECT_EQ(store->currentUser, 1);
    EXPECT_EQ(store->highestUser, 3);
    EXPECT_TRUE(store->userMatched);
    EXPECT_EQ(userAt(*store, 3).name, "");

    // Credited to slot 1, the one found. The minutes add up, 10 + 5 = 15, while the calls to date
    // are replaced by the line's 4.
    feedLines(feed, {callLine("Custom welcome"), offLine("Ann Brook", 4, 5)});
    EXPECT_EQ(userAt(*store, 1).customWelcomes, 1);
    EXPECT_EQ(userAt(*store, 1).callsThisReport, 2);
    EXPECT_EQ(userAt(*store, 1).callsToDate, 4);
    EXPECT_EQ(userAt(*store, 1).minutesThisReport, 15);

    // A new name goes into the empty slot 3 and highestUser does not move; otherwise each return
    // of a known caller would leave a gap.
    feedLines(feed, {calling("Cid Dunn")});
    EXPECT_EQ(store->currentUser, 3);
    EXPECT_EQ(store->highestUser, 3);
    EXPECT_FALSE(store->userMatched);
    EXPECT_EQ(userAt(*store, 3).name, "Cid Dunn");
}

TEST(CallLine, SameCallerTwiceReusesTheReleasedSlot) {
    auto store = test::makeStore();
    LogFeed feed{*store};
    // The second logon leaves slot 2 empty and the third uses that slot again, so highestUser
    // stops at 2 however often Ann returns.
    feedLines(feed, {callLine("Begin"), calling("Ann Brook"), calling("Ann Brook"),
                     calling("Ann Brook")});
    EXPECT_EQ(store->totals.totalCalls, 3);
    EXPECT_EQ(store->currentUser, 1);
    EXPECT_EQ(store->highestUser, 2);
    EXPECT_EQ(userAt(*store, 2).name, "");
    feedLines(feed, {calling("Bob Cole")});
    EXPECT_EQ(store->highestUser, 2);
    EXPECT_EQ(userAt(*store, 2).name, "Bob Cole");
}

TEST(CallLine, LogonOnTheFirstCallLineTakesSlotZero) {
    auto store = test::makeStore();
    LogFeed feed{*store};
    feedLines(feed, {calling("Ann Brook")});
    EXPECT_EQ(store->currentUser, 0);
    EXPECT_EQ(store->highestUser, 0);
    EXPECT_EQ(userAt(*store, 0).name, "Ann Brook");
    // Bob gets slot 1, then Ann is found in slot 0: the search for a known name has to include the
    // first slot.
    feedLines(feed, {calling("Bob Cole"), calling("Ann Brook")});
    EXPECT_EQ(userAt(*store, 1).name, "Bob Cole");
    EXPECT_EQ(store->currentUser, 0);
}

TEST(CallLine, LinesBeforeAnyLogonAreCreditedToSlotZero) {
    auto store = test::makeStore();
    LogFeed feed{*store};
    // There is no logon here, so the current caller is still slot 0, which has no name.
    feedLines(feed, {callLine("Custom welcome"), callLine("Matrix charge -4"),
                     offLine("Ann Brook", 1, 7)});
    const UserRecord& slot0 = userAt(*store, 0);
    EXPECT_EQ(slot0.name, "");
    EXPECT_EQ(slot0.customWelcomes, 1);
    // A charge may be negative, a credit, and is added with its sign.
    EXPECT_EQ(slot0.netCharges, -4);
    EXPECT_EQ(slot0.callsThisReport, 1);
    EXPECT_EQ(slot0.minutesThisReport, 7);
    EXPECT_EQ(store->totals.totalNetCharges, -4);
    // The total counts logons, but a caller's own calls are counted at the off-line line. That is
    // why slot 0 has one call and the total none.
    EXPECT_EQ(store->totals.totalCalls, 0);
}

TEST(CallLine, NamesAreKeptWholeAndComparedExactly) {
    auto store = test::makeStore();
    LogFeed feed{*store};
    // Longer than a fixed name field would be likely to hold; it must come back uncut.
    const std::string longName = "Bartholomew-Maximilian Featherstonehaugh-Cholmondeley";
    feedLines(feed, {callLine("Begin"), calling(longName), calling("ANN brook"),
                     calling("Ann Brook,"), calling("Ann Brook")});
    EXPECT_EQ(userAt(*store, 1).name, longName);
    // Differs from "Ann Brook" only in case and so is a caller of its own.
    EXPECT_EQ(userAt(*store, 2).name, "ANN brook");
    EXPECT_EQ(userAt(*store, 3).name, "Ann Brook");  // the comma ends word 2
    EXPECT_EQ(store->currentUser, 3);
    // The fourth logon was matched with slot 3, which leaves slot 4 empty but counted.
    EXPECT_EQ(store->highestUser, 4);
    EXPECT_EQ(store->totals.totalCalls, 4);
}

TEST(CallLine, NamesBetweenOtherSeparatorsAreTheNamesWithOneBlank) {
    // The name is found where the line holds it with one blank, put together otherwise.
    auto store = test::makeStore();
    LogFeed feed{*store};
    // Commas, doubled blanks and a leading blank only separate words. The first four logons are
    // therefore all Ann Brook and the last two both Bob Cole; slot 3 is the empty one left by the
    // matches.
    feedLines(feed, {callLine("Begin"), callLine("Ann,Brook calling"), calling("Ann Brook"),
                     callLine("Ann  Brook calling"), callLine(" Ann Brook,calling"),
                     calling("Bob Cole"), callLine("Bob,,Cole calling")});
    EXPECT_EQ(userAt(*store, 1).name, "Ann Brook");
    EXPECT_EQ(userAt(*store, 2).name, "Bob Cole");
    EXPECT_EQ(store->highestUser, 3);
    EXPECT_EQ(store->currentUser, 2);
    EXPECT_EQ(store->totals.totalCalls, 6);
}

// Reading takes leading blanks, a sign and then digits up to the first other character, and gives
// 0 where there are none: "3x" is 3, "x6" is 0, and the hour "2x" is 2. Unlike plain atoi, whose
// result is undefined there, a number too large for 32 bits becomes the largest one.
TEST(CallLine, OffLineNumbersAndTimesReadAsAtoiReadsThem) {
    struct Case {
        const char* calls;
        const char* length;  // cut at the blank, so that "45" is read from "45,"
        const char* time;
        int32_t callsToDate;
        int32_t minutes;
        std::size_t hour;
        // The part of the call that falls in the hour it ended in: 3 minutes ending at 23:01 put
        // only 1 in hour 23.
        int32_t hourMinutes;
    } cases[] = {
        {"7", "45", "20:45:02", 7, 45, 20, 45},
        {"123456789", "0", "9:05:17", 123456789, 0, 9, 0},
        {"1234567890", "05", "09:05:17", 1234567890, 5, 9, 5},
        {"99999999999", "3x", "23:01:00", std::numeric_limits<int32_t>::max(), 3, 23, 1},
        {"+5", " 6", "2x:05:00", 5, 6, 2, 5},
        {"-5", "x6", "x:05:00", -5, 0, 0, 0},
        {"12ab", "", " 8:30:00", 12, 0, 8, 0},
    };
    for (const Case& c : cases) {
        auto store = test::makeStore();
        // The line goes straight into the store and is interpreted without a feed, so slot 0 takes
        // the results.
        store->logLine =
            callLine(formatText("Ann Brook off-line. Calls=%s, Len=%s, Today=1", c.calls, c.length),
                     "22 Jun", c.time);
        interpretCallLine(*store, false);
        EXPECT_EQ(userAt(*store, 0).callsToDate, c.callsToDate) << store->logLine;
        EXPECT_EQ(store->totals.totalMinutes, c.minutes) << store->logLine;
        EXPECT_EQ(store->hourly.minutesPerHour[c.hour], c.hourMinutes) << store->logLine;
    }
}

TEST(CallLine, OffLineFieldsAreCutLikeTheBoardWritesThem) {
    struct Case {
        const char* rest;  // after "Ann Brook off-line"
        int32_t callsToDate;
        // Only the value 1 makes a new call, however it is written: "01" counts as well.
        int32_t newCalls;
        int32_t minutes;
    } cases[] = {
        {". Calls=37, Len=16, Today=16", 37, 0, 16},
        {". Calls=1, Len=5, Today=5", 1, 1, 5},
        {". Calls=01, Len=5, Today=5", 1, 1, 5},
        {". Calls=3,Len=7", 3, 0, 7},
        {". Calls=2, Len=99999999999, Today=0", 2, 0, std::numeric_limits<int32_t>::max()},
        {". Calls=12345678, Len=87654321, Today=1", 12345678, 0, 87654321},
        {". Calls=5, Len=123456789, Today=1", 5, 0, 123456789},
        {". Calls=5, Len=16x", 5, 0, 16},
        {". Calls=5, Len=", 5, 0, 0},
        {". Calls=5,, Len=3", 5, 0, 3},
        {". Calls=5 , Len=3", 5, 0, 3},
        {".  Calls=6, Len=4", 6, 0, 4},
        {". Calls=, Len=5", 0, 0, 0},  // the comma step skips the empty field's comma
        {".", 0, 0, 0},
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        auto store = test::makeStore();
        store->logLine = callLine(std::string("Ann Brook off-line") + c.rest, "22 Jun", "20:45:02");
        // Missing or empty fields are no error: the line still returns 1 and counts as a call,
        // with zeros for what it lacks.
        EXPECT_EQ(interpretCallLine(*store, false), 1);
        const UserRecord& user = userAt(*store, 0);
        EXPECT_EQ(user.callsThisReport, 1) << c.rest;
        EXPECT_EQ(user.callsToDate, c.callsToDate) << c.rest;
        EXPECT_EQ(store->totals.newCalls, c.newCalls) << c.rest;
        EXPECT_EQ(user.minutesThisReport, c.minutes) << c.rest;
        EXPECT_EQ(store->totals.totalMinutes, c.minutes) << c.rest;
    }
}

TEST(CallLine, MinutesSaturateInsteadOfWrapping) {
    auto store = test::makeStore();
    LogFeed feed{*store};
    // Of each call 45 minutes go to hour 20, giving 90, and the other 2,147,483,602 to hour 19,
    // where the second call passes the limit. The sums must stay at the maximum and not turn
    // negative.
    feedLines(feed, {offLine("Ann Brook", 2, 2147483647), offLine("Ann Brook", 3, 2147483647)});
    EXPECT_EQ(store->totals.totalMinutes, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(userAt(*store, 0).minutesThisReport, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store->hourly.minutesPerHour[19], std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store->hourly.minutesPerHour[20], 90);
}

// The time is when the call ended. The minutes past the hour go to that hour and the rest to the
// hour before: 90 minutes ending at 14:10 put 10 in hour 14 and 80 in hour 13. The rest is not
// spread further back, so 150 minutes put 140 in hour 13. In hour 0 there is no hour before, and
// the whole call stays there.
TEST(CallLine, CallLengthIsSpreadOverTheHourAndTheHourBefore) {
    struct Case {
        const char* time;
        int length;
        std::vector<std::pair<int, int32_t>> minutesPerHour;
    } cases[] = {
        {"14:10:00", 90, {{13, 80}, {14, 10}}},
        {"14:10:00", 10, {{14, 10}}},
        {"14:10:00", 11, {{13, 1}, {14, 10}}},
        {"14:10:00", 150, {{13, 140}, {14, 10}}},
        {"00:10:00", 30, {{0, 30}}},
        {"0:10:00", 30, {{0, 30}}},
        {"9:25:17", 40, {{8, 15}, {9, 25}}},  // one-digit hour
        {"23:59:59", 5, {{23, 5}}},
        {"14:10", 30, {{13, 20}, {14, 10}}},
        {"xx:yy:zz", 30, {{0, 30}}},
        {"25:10:00", 30, {}},  // no such hour
        {"24:05:00", 30, {}},
        {"-1:10:00", 30, {}},
    };
    for (const Case& c : cases) {
        auto store = test::makeStore();
        store->logLine =
            callLine(formatText("Ann Brook off-line. Calls=2, Len=%d", c.length), "22 Jun", c.time);
        interpretCallLine(*store, false);
        // Hours not named in the case are expected to be 0, so minutes credited to a wrong hour
        // fail the test as well.
        std::array<int32_t, 24> expected{};
        for (auto [hour, minutes] : c.minutesPerHour)
            expected[static_cast<std::size_t>(hour)] = minutes;
        EXPECT_EQ(store->hourly.minutesPerHour, expected) << c.time << " " << c.length;
        // The length counts in the totals and for the caller even when the hour does not exist and
        // no hour is credited.
        EXPECT_EQ(store->totals.totalMinutes, c.length) << c.time;
        EXPECT_EQ(userAt(*store, 0).minutesThisReport, c.length) << c.time;
    }
}

TEST(CallLine, TimeReadInPlaceIsTheTimeTheCutReads) {
    // The board's times and others, then the same with the columns around them changed at
    // random: after a line of the same date the time is read where the board writes it,
    // after one of another date it is cut; a call of 75 minutes credits the hour before too.
    const char* times[] = {"20:45:02", "9:05:17", "00:59:59", "23:00:00", "5:5:17", "123:45:6"};
    const std::string alphabet = "0189: x-";
    // The seed is fixed, so a line that fails comes up again on the next run.
    std::mt19937 random(5);
    for (int round = 0; round < 4000; ++round) {
        std::string line = callLine("Ann Brook off-line. Calls=2, Len=75, Today=75", "22 Jun",
                                    times[round % std::size(times)]);
        // Changes none, one or two characters in columns 8 to 18: the blank before the time, its
        // eight columns, the blank after it and the first letter of the next word. The date before
        // them stays whole, which the comparison of the two readings depends on.
        for (int change = round % 3; change > 0; --change)
            line[8 + random() % 11] = alphabet[random() % alphabet.size()];
        // Gives the minutes by hour after the line has followed two lines of the given date, in a
        // new store each time so that the two results do not add up.
        const auto hourly = [&line](const char* dateBefore) {
            auto store = test::makeStore();
            LogFeed feed{*store};
            // The first call line's date is not yet the last date: the second's is.
            feedLines(feed, {callLine("Begin", dateBefore), callLine("Begin", dateBefore), line});
            return store->hourly.minutesPerHour;
        };
        // The line itself is dated 22 Jun. After that date its time is read in place, after 21 Jun
        // it is cut, and both must credit the same hours.
        EXPECT_EQ(hourly("22 Jun"), hourly("21 Jun")) << line;
    }
}

TEST(CallLine, DaysAreCountedAsRunsOfDatesAfterTheFirstCallLine) {
    const auto begin = [](const char* date) { return callLine("Begin", date); };
    // The first call line gives only firstDate; from the second on, a date that differs from the
    // last one starts a new day. So 22, 22, 23 and 22 Jun make 3 days, as a date that returns is
    // counted again. Dates are compared as words: "22 Juni" is another day than "22 Jun", but
    // extra blanks between the words change nothing. A first line too short for its date leaves
    // firstDate empty.
    struct Case {
        std::vector<std::string> lines;
        const char* firstDate;
        const char* lastDate;
        int32_t dayCount;
    } cases[] = {
        {{begin("22 Jun")}, "22 Jun", "", 0},
        {{begin("22 Jun"), begin("22 Jun"), begin("22 Jun")}, "22 Jun", "22 Jun", 1},
        {{begin("22 Jun"), begin("22 Jun"), begin("23 Jun"), begin("23 Jun"), begin("23 Jun")},
         "22 Jun",
         "23 Jun",
         2},
        {{begin("22 Jun"), begin("22 Jun"), begin("23 Jun"), begin("24 Jun"), begin("25 Jun"),
          begin("26 Jun"), begin("27 Jun"), begin("28 Jun")},
         "22 Jun",
         "28 Jun",
         7},
        {{begin("22 Jun"), begin("22 Jun"), begin("23 Jun"), begin("22 Jun")},
         "22 Jun",
         "22 Jun",
         3},
        {{"+ 22 Jun\n", begin("22 Jun"), begin("22 Jun")}, "", "22 Jun", 1},
        {{begin("22 Jun"), "+ 23 Jun 20:29:26 OPUS \n"}, "22 Jun", "23 Jun", 1},
        {{begin("22 Jun"), begin("22 Jun"), "+ 22 Juni 20:29:26 OPUS Begin\n", begin("22 Jun"),
          "+ 22 Jun  20:29:26 OPUS Begin\n", "+  22 Jun 20:29:26 OPUS Begin\n"},
         "22 Jun",
         "22 Jun",
         3},
        {{begin("1 Jun"), begin("1 Jun"), begin("1 June"), begin("1 June")}, "1 Jun", "1 June", 2},
    };
    for (const Case& c : cases) {
        auto store = test::makeStore();
        LogFeed feed{*store};
        feedLines(feed, c.lines);
        EXPECT_EQ(store->totals.firstDate, c.firstDate) << c.lines.size();
        EXPECT_EQ(store->totals.lastDate, c.lastDate) << c.lines.size();
        EXPECT_EQ(store->totals.dayCount, c.dayCount) << c.lines.size();
    }
}

// Only call lines whose day and month words are a date date the period and turn its year;
// the others belong to the day before them.
TEST(CallLine, DatedCallLinesGiveTheFirstAndLastDateAndTheTurnsOfTheYear) {
    const auto begin = [](const char* date) { return callLine("Begin", date); };
    // A turn is counted when a dated line's month is earlier than that of the dated line before
    // it. In 5 Mar, 2 Mar, 9 Feb, 10 Nov, 3 Jan these are the steps to February and to January, so
    // 2. The day is not checked against its month: 31 Apr is a date, 40 Jan is not.
    struct Case {
        std::vector<std::string> lines;
        CalendarDay first;
        CalendarDay last;
        int32_t turns;
    } cases[] = {
        {{begin("30 Dec"), begin("31 Dec"), begin("1 Jan"), begin("1 Jan")}, {12, 30}, {1, 1}, 1},
        // Undated lines between them neither date nor turn anything.
        {{begin("?? Nov"), begin("30 Dec"), begin("1 June"), begin("40 Jan"), begin("31 Dec")},
         {12, 30},
         {12, 31},
         0},
        // Every later month followed by an earlier one is a new year; a day back is not.
        {{begin("5 Mar"), begin("2 Mar"), begin("9 Feb"), begin("10 Nov"), begin("3 Jan")},
         {3, 5},
         {1, 3},
         2},
        {{begin("29 Feb"), begin("31 Apr")}, {2, 29}, {4, 31}, 0},
        {{begin("xx Jun"), begin("yy Jul")}, {0, 0}, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        auto store = test::makeStore();
        LogFeed feed{*store};
        feedLines(feed, c.lines);
        const LogDating& dating = store->totals.dating;
        // Month and day are put into one number, so 30 Dec is 1230 and a failure shows both at
        // once. Without a dated line it is 0.
        EXPECT_EQ(dating.first.month * 100 + dating.first.day, c.first.month * 100 + c.first.day)
            << c.lines.front();
        EXPECT_EQ(dating.last.month * 100 + dating.last.day, c.last.month * 100 + c.last.day)
            << c.lines.front();
        EXPECT_EQ(dating.monthTurns, c.turns) << c.lines.front();
    }
}

// Begin and off-line lines end a session, so transfers after them are skipped; the other call
// lines here, even one too short to read, let them count again.
TEST(CallLine, CallLinesSwitchTheCountingOfTransfers) {
    struct Case {
        std::string line;
        bool skipBefore;
        bool skipAfter;
    } cases[] = {
        {"+ short\n", true, false},
        {callLine("Begin, Opus 1.03b"), false, true},
        {callLine("Ann Brook off-line. Calls=2, Len=3"), false, true},
        {callLine("Ann Brook calling"), true, false},
        {callLine("Custom welcome"), true, false},
        {callLine("Connect 2400 baud"), true, false},
    };
    for (const Case& c : cases) {
        auto store = test::makeStore();
        // The flag starts as the opposite of what is expected in each case, so a line that leaves
        // it alone fails.
        store->skipTransfers = c.skipBefore;
        store->logLine = c.line;
        interpretCallLine(*store, false);
        EXPECT_EQ(store->skipTransfers, c.skipAfter) << c.line;
    }
}

TEST(CallLine, TheFourHundredthCallerStopsTheInput) {
    auto store = test::makeStore();
    LogFeed feed{*store};
    // No other line comes first, so the callers fill slots 0 to 398, and each logon returns 1 to
    // go on.
    for (int caller = 0; caller < 399; ++caller)
        ASSERT_EQ(feedLines(feed, {calling(formatText("Caller %d", caller))}), 1) << caller;
    EXPECT_EQ(userAt(*store, 398).name, "Caller 398");
    EXPECT_EQ(standardOutput(feed), "");

    const std::string last = calling("Caller 399");
    // The 400th caller would need slot 399, the limit. The -1 tells the reading to stop, and the
    // message quotes the line it stopped at.
    EXPECT_EQ(feedLines(feed, {last}), -1);
    EXPECT_EQ(standardOutput(feed), "Not able to process past user 399.\nStopped at:\n" + last +
                                        "\nRaise the limit with --max-callers N, up to 32000.\n");
    // The current slot and the highest one have already moved to 399 by then, but the name is not
    // stored and the call not counted, so that slot must be taken as empty.
    EXPECT_EQ(store->currentUser, 399);
    EXPECT_EQ(store->highestUser, 399);
    EXPECT_EQ(userAt(*store, 399).name, "");
    EXPECT_EQ(userAt(*store, 400).name, "");
    EXPECT_EQ(store->totals.totalCalls, 399);
}

}  // namespace
}  // namespace calsum
