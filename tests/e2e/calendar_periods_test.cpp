// --week and --month: a calendar week or month of a log that is never rotated gives what
// the log cut by hand at that period's lines gives, and weekly runs at any hour keep every
// call in exactly one week of the history.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "support/gcc12_restrict.h"
#include "support/test_support.h"

namespace calsum {
namespace {

using Json = nlohmann::ordered_json;
using Names = std::vector<std::string>;
using test::endsWith;

constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kCallers[] = {"Ann Lee", "Bob Ray", "Cy Dunn", "Di Fox"};

// "+ 02 Nov  5:00:00 OPUS ": a line's prefix as the board writes it, 23 characters.
std::string prefix(char kind, const CivilDate& date, int hour, int minute) {
    char text[32];
    std::snprintf(text, sizeof text, "%c %02d %s %2d:%02d:00 OPUS ", kind, date.day,
                  kMonths[date.month - 1], hour, minute);
    return text;
}

// A board's log (CR LF) from one day to another: three calls a day, at 01:00, 12:00 and
// 23:00, each with a download; the noon call uploads a file too. Only the lines written
// before the instant `until` (a day number and an hour of it), as a growing log holds them.
std::string boardLog(const CivilDate& from, const CivilDate& to, int64_t untilDay = INT64_MAX,
                     int untilHour = 0) {
    std::string log = prefix('+', from, 0, 0) + "Begin, v1.03\r\n";
    for (int64_t day = dayNumber(from); day <= dayNumber(to); ++day) {
        const CivilDate date = civilDate(day);
        for (const int hour : {1, 12, 23}) {
            if (day > untilDay || (day == untilDay && hour >= untilHour))
                return log;
            const std::string name = kCallers[(day + hour) % 4];
            log += prefix('+', date, hour, 0) + name + " calling\r\n";
            log += prefix('=', date, hour, 5) + "DL-Z FILE" + std::to_string(day % 7) + ".ZIP\r\n";
            if (hour == 12)
                log += prefix('=', date, hour, 9) + "UL-Z NEW" + std::to_string(day) + ".ZIP\r\n";
            log += prefix('+', date, hour, 30) + name + " off-line. Calls=5, Len=30, Today=30\r\n";
        }
    }
    return log;
}

// SOURCE_DATE_EPOCH at an hour of a day (UTC, as the runs' TZ is).
std::map<std::string, std::string> clockAt(const CivilDate& date, int hour, int minute = 0) {
    const int64_t seconds = dayNumber(date) * 86400 + hour * 3600 + minute * 60;
    return {{"SOURCE_DATE_EPOCH", std::to_string(seconds)}};
}

// The log from its first line that starts with `first` up to its first line that starts with
// `after` (or its end): the cut an operator makes by hand.
std::string cutByHand(const std::string& log, const std::string& first, const std::string& after) {
    const std::string lines = "\n" + log;  // every line after an LF
    const std::size_t start = lines.find("\n" + first);
    const std::size_t end = after.empty() ? std::string::npos : lines.find("\n" + after, start);
    EXPECT_NE(start, std::string::npos) << first;
    return lines.substr(start + 1, end == std::string::npos ? std::string::npos : end - start);
}

const Names kOutputs = {"u.rpt", "s.rpt", "w.json", "w.html"};

test::RunResult runAll(const std::string& dir, const std::map<std::string, std::string>& clock,
                       Names extra = {}) {
    Names arguments = {"-L",    "opus.log", "-U",     "u.rpt",  "-S",
                       "s.rpt", "--json",   "w.json", "--html", "w.html"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return test::runBinary(arguments, dir, clock);
}

TEST(CalendarPeriods, SameOutputsAsTheLogCutByHand) {
    // 14 Dec 2026 to 12 Jan 2027, run on Wednesday 13 Jan 2027; 21 Feb to 8 Mar 2028 (29
    // Feb in it), run on 9 Mar 2028.
    const std::string yearEnd = boardLog({2026, 12, 14}, {2027, 1, 12});
    const std::string leapYear = boardLog({2028, 2, 21}, {2028, 3, 8});
    // A DOS editor's 0x1A in a line before the period hides nothing after it; one inside
    // the period ends the reading there, as in the log cut by hand.
    std::string editedBefore = yearEnd;
    editedBefore.insert(editedBefore.find("+ 15 Dec 12:00") + 2, "\x1a");
    std::string editedInside = yearEnd;
    editedInside.insert(editedInside.find("+ 30 Dec 12:00") + 2, "\x1a");
    const auto onYearEnd = clockAt({2027, 1, 13}, 9);
    const auto onLeapYear = clockAt({2028, 3, 9}, 9);
    struct Case {
        const std::string& log;
        std::map<std::string, std::string> clock;
        const char* option;
        const char* first;  // the cut's first line starts so
        const char* after;  // the first line after the cut; "": the log's end
    } cases[] = {
        {yearEnd, onYearEnd, "--week", "+ 04 Jan", "+ 11 Jan"},  // the last complete week
        {yearEnd, onYearEnd, "--week=2026-12-30", "+ 28 Dec", "+ 04 Jan"},  // across the new year
        {yearEnd, onYearEnd, "--week=2027-01-13", "+ 11 Jan", ""},          // this week, so far
        {yearEnd, onYearEnd, "--month", "+ 14 Dec  0", "+ 01 Jan"},         // with the Begin line
        {yearEnd, onYearEnd, "--month=2027-01", "+ 01 Jan", ""},
        {leapYear, onLeapYear, "--week=2028-02-29", "+ 28 Feb", "+ 06 Mar"},
        {leapYear, onLeapYear, "--month=2028-02", "+ 21 Feb  0", "+ 01 Mar"},
        {editedBefore, onYearEnd, "--week=2026-12-21", "+ 21 Dec", "+ 28 Dec"},
        {editedInside, onYearEnd, "--week=2026-12-30", "+ 28 Dec", "+ 04 Jan"},
    };
    for (const Case& c : cases) {
        test::TempDir whole;
        test::TempDir cut;
        test::writeFile(whole.file("opus.log"), c.log);
        test::writeFile(cut.file("opus.log"), cutByHand(c.log, c.first, c.after));
        const test::RunResult withOption = runAll(whole.path, c.clock, {c.option});
        const test::RunResult byHand = runAll(cut.path, c.clock);
        ASSERT_EQ(withOption.status, 0) << c.option << "\n" << withOption.console;
        ASSERT_EQ(byHand.status, 0) << c.option;
        EXPECT_EQ(withOption.standardOutput, byHand.standardOutput) << c.option;
        for (const std::string& name : kOutputs)
            EXPECT_EQ(test::readFile(whole.file(name)), test::readFile(cut.file(name)))
                << c.option << " " << c.first << ": " << name;
    }
}

TEST(CalendarPeriods, APeriodWithoutACallLineWritesNothing) {
    const std::string log = boardLog({2028, 2, 21}, {2028, 3, 8});
    const auto clock = clockAt({2028, 3, 9}, 9);
    const std::string halted =
        "Serious error has been detected. Either the input file is corrupted\n"
        "or you tried to read in a file that is not an Opus 1.0x log file.\n"
        "All program operation is halted.\n\n";
    struct Case {
        const char* option;
        const char* reason;
        bool rotated = false;  // a log of no byte, whatever the period
    } cases[] = {
        {"--month=2028-01", "Reason: the log has no call line dated 2028-01-01 to 2028-01-31.\n"},
        {"--week=2028-02-14", "Reason: the log has no call line dated 2028-02-14 to 2028-02-20.\n"},
        {"--week=2028-03-15", "Reason: the log has no call line dated 2028-03-13 to 2028-03-19.\n"},
        {"--week", "Reason: the log is empty.\n", true},
        {"--month", "Reason: the log is empty.\n", true},
        {"--days=7", "Reason: the log is empty.\n", true},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::writeFile(dir.file("opus.log"), c.rotated ? "" : log);
        test::writeFile(dir.file("h.json"), "");
        const test::RunResult result = runAll(dir.path, clock, {c.option, "--history", "h.json"});
        EXPECT_EQ(result.status, 10) << c.option;
        EXPECT_TRUE(endsWith(result.standardOutput, halted + c.reason)) << result.standardOutput;
        EXPECT_EQ(test::listDirectory(dir.path), (Names{"h.json", "h.json.lock", "opus.log"}))
            << c.option;
        EXPECT_EQ(test::readFile(dir.file("h.json")), "");
    }
    // A month whose only lines are not call lines has none either.
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"),
                    log + "= 01 Apr 10:00:00 OPUS DL-Z A.ZIP\r\n* 02 Apr 10:00:00 OPUS x\r\n");
    const test::RunResult result = runAll(dir.path, clockAt({2028, 5, 1}, 9), {"--month"});
    EXPECT_EQ(result.status, 10);
    EXPECT_TRUE(endsWith(result.standardOutput,
                         "Reason: the log has no call line dated 2028-04-01 to 2028-04-30.\n"));
}

TEST(CalendarPeriods, ValuesAndCombinationsThePeriodOptionsCannotTake) {
    const std::string week = "--week\nCorrect usage: --week[=YYYY-MM-DD]\n\n";
    const std::string month = "--month\nCorrect usage: --month[=YYYY-MM]\n\n";
    const std::string days = "--days\nCorrect usage: --days <number of days, 1 to 366>\n\n";
    struct Case {
        Names arguments;
        std::string config;
        const std::string& screen;
    } cases[] = {
        {{"--days"}, "", days},
        {{"--days="}, "", days},
        {{"--days", "0"}, "", days},
        {{"--days", "367"}, "", days},
        {{"--days", "1000"}, "", days},
        {{"--days", "0007"}, "", days},
        {{"--days=+7"}, "", days},
        {{"--days", "-7"}, "", days},
        {{"--days", "7d"}, "", days},
        {{"--days", " 7"}, "", days},
        {{"--days", "--quiet"}, "", days},
        {{}, "days\n", days},
        {{}, "days 400\n", days},
        {{}, "days seven\n", days},
        {{"--week="}, "", week},
        {{"--week=2026-11-31"}, "", week},
        {{"--week=2027-02-29"}, "", week},
        {{"--week=2026-1-02"}, "", week},
        {{"--week=26-11-02"}, "", week},
        {{"--week=2026/11/02"}, "", week},
        {{"--week=2026-11-02x"}, "", week},
        {{"--week=0000-01-05"}, "", week},
        {{"--month="}, "", month},
        {{"--month=2026-13"}, "", month},
        {{"--month=2026-00"}, "", month},
        {{"--month=2026-11-02"}, "", month},
        {{"--month=Nov"}, "", month},
        {{}, "week 2026-02-30\n", week},
        {{}, "month november\n", month},
        // The periods exclude each other: the second one given gets its screen.
        {{"--days", "7", "--week"}, "", week},
        {{"--week", "--month=2026-11"}, "", month},
        {{"--month", "--days=3"}, "", days},
        {{}, "days 7\nweek\n", week},
        {{}, "month\ndays 3\n", days},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::writeFile(dir.file("opus.log"), test::kOneCallerLog);
        test::writeFile(dir.file("CALSUM.CFG"), "user u.rpt\nsystem s.rpt\n" + c.config);
        const test::RunResult result = test::runBinary(c.arguments, dir.path);
        const std::string what = c.arguments.empty() ? c.config : c.arguments.back();
        EXPECT_EQ(result.status, 5) << what;
        EXPECT_TRUE(endsWith(result.console, "Error on the command line:    " + c.screen))
            << what << result.console;
        EXPECT_EQ(test::listDirectory(dir.path), (Names{"CALSUM.CFG", "opus.log"})) << what;
    }
}

TEST(CalendarPeriods, ASwitchWinsOverTheKeywords) {
    const std::string log = boardLog({2026, 11, 2}, {2026, 11, 22});
    const auto clock = clockAt({2026, 11, 25}, 12);
    struct Case {
        std::string config;
        Names arguments;
        const char* period;  // as the user report says it
    } cases[] = {
        {"week\n", {}, "for the period 16 Nov through 22 Nov."},
        {"month 2026-11\n", {}, "for the period 02 Nov through 22 Nov."},
        {"week 2026-11-04\n", {}, "for the period 02 Nov through 08 Nov."},
        {"days 7\n", {"--week=2026-11-10"}, "for the period 09 Nov through 15 Nov."},
        {"week 2026-13-01\nmonth\n", {"--days=2"}, "for the period 21 Nov through 22 Nov."},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::writeFile(dir.file("opus.log"), log);
        test::writeFile(dir.file("CALSUM.CFG"), "user u.rpt\nsystem s.rpt\n" + c.config);
        const test::RunResult result = test::runBinary(c.arguments, dir.path, clock);
        ASSERT_EQ(result.status, 0) << c.config << result.console;
        EXPECT_TRUE(test::contains(test::readFile(dir.file("u.rpt")), c.period)) << c.config;
    }
}

TEST(CalendarPeriods, NoHistoryLeavesTheConfiguredHistoryAlone) {
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), test::kOneCallerLog);
    test::writeFile(dir.file("CALSUM.CFG"), "user u.rpt\nsystem s.rpt\nhistory h.json\n");
    const test::RunResult result = test::runBinary({"--no-history"}, dir.path);
    EXPECT_EQ(result.status, 0) << result.console;
    EXPECT_EQ(test::listDirectory(dir.path), (Names{"CALSUM.CFG", "opus.log", "s.rpt", "u.rpt"}));
}

// Standard input that is a file, left part-way through by the caller, is read from there,
// as if the file began there.
TEST(CalendarPeriods, StandardInputStartsWhereItStands) {
    const std::string log = boardLog({2026, 11, 2}, {2026, 11, 22});
    const std::string before = boardLog({2026, 10, 5}, {2026, 10, 31});
    const auto clock = clockAt({2026, 11, 25}, 12);
    for (const char* option : {"--days=30", "--month=2026-10", "--week=2026-11-12"}) {
        test::TempDir dir;
        test::writeFile(dir.file("board.log"), before + log);
        test::writeFile(dir.file("opus.log"), log);
        const Names arguments = {"-U", "u.rpt", "-S", "s.rpt", "--json", "w.json", option};
        test::StandardInput input;
        input.file = dir.file("board.log");
        input.offset = before.size();
        Names fromStandardInput = {"-L", "-"};
        fromStandardInput.insert(fromStandardInput.end(), arguments.begin(), arguments.end());
        const test::RunResult positioned =
            test::runBinary(fromStandardInput, dir.path, clock, {}, input);
        ASSERT_EQ(positioned.status, option[2] == 'm' ? 10 : 0) << option << positioned.console;
        if (positioned.status != 0)
            continue;  // October is before where standard input stands
        // The JSON names the log: only its figures are compared.
        const Json json = Json::parse(test::readFile(dir.file("w.json")))["totals"];
        test::writeFile(dir.file("w.json"), "");
        Names fromFile = {"-L", "opus.log"};
        fromFile.insert(fromFile.end(), arguments.begin(), arguments.end());
        const std::string report = test::readFile(dir.file("u.rpt"));
        ASSERT_EQ(test::runBinary(fromFile, dir.path, clock).status, 0);
        EXPECT_EQ(report, test::readFile(dir.file("u.rpt"))) << option;
        EXPECT_EQ(json, Json::parse(test::readFile(dir.file("w.json")))["totals"]) << option;
    }
}

// A week's entry beside an entry of a run over the whole log that starts on the same day:
// two periods, and the older entry written back as it was.
TEST(CalendarPeriods, AWeekIsNeverThePeriodOfAnEntryWithoutAUnit) {
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), boardLog({2026, 11, 2}, {2026, 11, 8}));
    const auto clock = clockAt({2026, 11, 9}, 6);
    ASSERT_EQ(test::runBinary({"-L", "opus.log", "--history", "h.json"}, dir.path, clock).status,
              0);
    const std::string before = test::readFile(dir.file("h.json"));
    // The entry's own bytes: from its '{' to its '}', inside the array of periods.
    const std::size_t from = before.find('{', before.find('['));
    const std::string olderEntry =
        before.substr(from, before.rfind('}', before.rfind(']')) + 1 - from);
    for (int run = 0; run < 2; ++run)  // the second replaces the first's week
        ASSERT_EQ(
            test::runBinary({"-L", "opus.log", "--history", "h.json", "--week"}, dir.path, clock)
                .status,
            0);
    const std::string after = test::readFile(dir.file("h.json"));
    EXPECT_TRUE(test::contains(after, olderEntry)) << after;
    const Json periods = Json::parse(after)["periods"];
    ASSERT_EQ(periods.size(), 2u);
    EXPECT_EQ(periods[0]["period"]["first"], "2026-11-02");
    EXPECT_EQ(periods[1]["period"]["first"], "2026-11-02");
    EXPECT_FALSE(periods[0]["period"].contains("unit"));
    EXPECT_EQ(periods[1]["period"]["unit"], "week");
}

// Weekly runs at any hour, a week missed and caught up, a look in the middle of a week:
// one entry a week, and the weeks' transfers add up to the whole log's.
TEST(CalendarPeriods, EveryCallInExactlyOneWeek) {
    const CivilDate first{2026, 11, 2};  // a Monday; ten weeks to Sunday 10 Jan 2027
    const CivilDate last{2027, 1, 10};
    const int64_t monday = dayNumber(first);
    struct Run {
        int64_t day;  // of the run, from the first Monday
        int hour;
        int minute;
        const char* option;
    } runs[] = {
        {7, 0, 5, "--week"},               // Monday 00:05
        {14, 5, 30, "--week"},             // Monday 05:30
        {23, 12, 0, "--week"},             // Wednesday noon
        {35, 5, 30, "--week"},             // the Monday of week 4 missed: week 5
        {35, 5, 45, "--week=2026-11-23"},  // and week 4 caught up
        {38, 15, 0, "--week=2026-12-10"},  // Thursday: a look at this week so far
        {42, 0, 5, "--week"},              // the Monday run replaces the look
        {49, 23, 0, "--week"},             // Monday night
        {56, 0, 5, "--week"},
        {63, 5, 30, "--week"},
        {70, 12, 0, "--week"},  // Monday 11 Jan 2027, in the new year
    };
    test::TempDir dir;
    for (const Run& run : runs) {
        const int64_t day = monday + run.day;
        test::writeFile(dir.file("opus.log"), boardLog(first, last, day, run.hour));
        const test::RunResult result =
            test::runBinary({"-L", "opus.log", "--history", "h.json", run.option}, dir.path,
                            clockAt(civilDate(day), run.hour, run.minute));
        ASSERT_EQ(result.status, 0) << run.option << " on day " << run.day << result.console;
    }
    const Json history = Json::parse(test::readFile(dir.file("h.json")));
    const Json& periods = history["periods"];
    ASSERT_EQ(periods.size(), 10u);
    double downloads = 0;
    double uploads = 0;
    for (std::size_t week = 0; week < periods.size(); ++week) {
        const Json& period = periods[week]["period"];
        const CivilDate weekMonday = civilDate(monday + 7 * static_cast<int64_t>(week));
        const CivilDate weekSunday = civilDate(monday + 7 * static_cast<int64_t>(week) + 6);
        char expected[11];
        std::snprintf(expected, sizeof expected, "%04d-%02d-%02d", weekMonday.year,
                      weekMonday.month, weekMonday.day);
        EXPECT_EQ(period["unit"], "week");
        EXPECT_EQ(period["calendarFirst"], expected) << week;
        EXPECT_EQ(period["first"], expected) << week;
        std::snprintf(expected, sizeof expected, "%04d-%02d-%02d", weekSunday.year,
                      weekSunday.month, weekSunday.day);
        EXPECT_EQ(period["calendarLast"], expected) << week;
        EXPECT_EQ(period["last"], expected) << week;
        downloads += periods[week]["totals"]["downloads"].get<double>();
        uploads += periods[week]["totals"]["uploads"].get<double>();
    }
    // Ten weeks of three downloads and one upload a day.
    EXPECT_EQ(downloads, 70 * 3);
    EXPECT_EQ(uploads, 70);
}

}  // namespace
}  // namespace calsum
