// --history: the board's periods kept across runs, one entry a period, never lost to a
// run at the same time and never written over when damaged.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#endif

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/gcc12_restrict.h"
#include "support/test_support.h"

namespace calsum {
namespace {

using Json = nlohmann::ordered_json;
using Names = std::vector<std::string>;
using test::endsWith;

// A log from the first of dates to the last, with callsPerDay calls of 10 minutes a day.
std::string logOf(const Names& dates, int callsPerDay) {
    // The start-up line takes the first date, so dates must hold at least one.
    std::string log = "+ " + dates.front() + " 07:00:00 OPUS Begin, v1.03\r\n";
    for (const std::string& date : dates)
        for (int call = 0; call < callsPerDay; ++call) {
            // Calls begin on the hour from 10:00: with callsPerDay 2 they start at 10:00 and 11:00
            // on each date.
            const std::string hour = std::to_string(10 + call);
            // Even calls are Ann's and odd ones Bob's. One call a day gives Ann alone, two give
            // both the same number of calls and minutes, three give Ann twice as many as Bob.
            const std::string name = call % 2 == 0 ? "Ann Lee" : "Bob Ray";
            log += "+ " + date + " " + hour + ":00:00 OPUS " + name + " calling\r\n";
            log += "+ " + date + " " + hour + ":10:00 OPUS " + name +
                   " off-line. Calls=9, Len=10, Today=10\r\n";
        }
    return log;
}

// Counts days without regard to the month's end: 22, "Jun", 7 gives "22 Jun" to "28 Jun". The
// caller keeps the last day inside the month, and a period that crosses into another month has to
// be listed by hand.
Names datesFrom(int firstDay, const char* month, int count) {
    Names dates;
    for (int day = firstDay; day < firstDay + count; ++day)
        dates.push_back(std::to_string(day) + " " + month);
    return dates;
}

// Noon UTC on a day, as SOURCE_DATE_EPOCH.
std::map<std::string, std::string> clockOn(const char* epoch) {
    // Log lines carry no year, so the year in the history depends on the day of the run. Fixing
    // the clock keeps the expected dates true whenever the tests run; 1782907200, for example, is
    // 2026-07-01 12:00 UTC.
    return {{"SOURCE_DATE_EPOCH", epoch}};
}

Json historyIn(const test::TempDir& dir) {
    // parse throws on text that is not JSON, so a half-written history fails the test here instead
    // of giving odd values later.
    return Json::parse(test::readFile(dir.file("h.json")));
}

Names firstDates(const Json& history) {
    Names dates;
    // The entries are taken in file order and not sorted, so comparing the result checks the order
    // and also shows a doubled or lost period. The keys must exist, because the const operator[]
    // does not add missing ones.
    for (const Json& entry : history["periods"]) dates.push_back(entry["period"]["first"]);
    return dates;
}

// The runs are deliberately out of date order: June, December, July, then the middle of June. Each
// must put its entry in the right place among those already there, and not simply at the end.
TEST(History, KeptOverFourRunsInDateOrderAndRerunsReplaceTheirEntry) {
    test::TempDir dir;
    struct Run {
        std::string log;
        const char* epoch;
    } runs[] = {
        {logOf(datesFrom(22, "Jun", 7), 2), "1782907200"},  // run 2026-07-01
        {logOf({"28 Dec", "29 Dec", "30 Dec", "31 Dec", "1 Jan", "2 Jan", "3 Jan"}, 1),
         "1799064000"},                                     // run 2027-01-04
        {logOf(datesFrom(6, "Jul", 7), 3), "1784116800"},   // run 2026-07-15
        {logOf(datesFrom(15, "Jun", 7), 1), "1781092800"},  // run 2026-06-10
    };
    for (const Run& run : runs) {
        // The log is overwritten for each run, so the earlier periods can come only from h.json.
        test::writeFile(dir.file("opus.log"), run.log);
        const test::RunResult result = test::runBinary({"-L", "opus.log", "--history", "h.json"},
                                                       dir.path, clockOn(run.epoch));
        ASSERT_EQ(result.status, 0) << result.console;
    }
    Json history = historyIn(dir);
    EXPECT_EQ(history["schema"], "calsum-history");
    EXPECT_EQ(history["version"], 1);
    // 15 Jun, run on 10 Jun 2026, is still to come that year: last year's.
    EXPECT_EQ(firstDates(history), (Names{"2025-06-15", "2026-06-22", "2026-07-06", "2026-12-28"}));
    // The run on 4 Jan 2027 places 28 Dec in 2026 and 3 Jan in 2027, so one entry spans two years.
    EXPECT_EQ(history["periods"][3]["period"]["last"], "2027-01-03");
    EXPECT_EQ(history["periods"][1]["period"]["days"], 7);
    // 7 days of 2 calls each.
    EXPECT_EQ(history["periods"][1]["totals"]["calls"], 14);
    // Ann and Bob are level here with 7 calls of 10 minutes each, and Ann is expected first.
    EXPECT_EQ(history["periods"][1]["topCallers"][0]["name"], "Ann Lee");
    // Calls fall in two hours of the day only, yet the entry holds a value for each of the 24.
    EXPECT_EQ(history["periods"][1]["hours"].size(), 24u);

    // The week of 22 Jun again, with more calls and a JSON file: its entry is replaced, and
    // the JSON is what a run without the history writes.
    test::writeFile(dir.file("opus.log"), logOf(datesFrom(22, "Jun", 7), 4));
    ASSERT_EQ(test::runBinary({"-L", "opus.log", "--history", "h.json", "--json", "a.json"},
                              dir.path, clockOn("1782993600"))
                  .status,
              0);
    // Both runs get the same clock, so a time of writing cannot make the two JSON files differ.
    ASSERT_EQ(
        test::runBinary({"-L", "opus.log", "--json", "b.json"}, dir.path, clockOn("1782993600"))
            .status,
        0);
    EXPECT_EQ(test::readFile(dir.file("a.json")), test::readFile(dir.file("b.json")));
    history = historyIn(dir);
    EXPECT_EQ(firstDates(history), (Names{"2025-06-15", "2026-06-22", "2026-07-06", "2026-12-28"}));
    // 7 days of 4 calls. Adding to the old entry instead of replacing it would give 14 + 28 = 42.
    EXPECT_EQ(history["periods"][1]["totals"]["calls"], 28);
    // The time of the second run shows that the entry was replaced as a whole, not only in its
    // totals.
    EXPECT_EQ(history["periods"][1]["produced"], "2026-07-02T12:00:00+00:00");
    EXPECT_EQ(Json::parse(test::readFile(dir.file("a.json")))["totals"]["calls"], 28);
}

// Each run must read the history, add its own entry and write it back under the lock. If two runs
// read the same state, the later write would drop the other's entry and fewer than eight would
// remain.
TEST(History, EightRunsAtOnceLeaveEightEntriesWhateverNameEachGivesTheHistory) {
    const Names oneName = {"h.json"};
#ifdef _WIN32
    const std::vector<Names> namings = {oneName};  // Wine makes no symbolic links
#else
    // Links that lead to the history before it exists: every name takes one lock.
    const std::vector<Names> namings = {oneName, {"h.json", "link.json", "chain.json", "./h.json"}};
#endif
    for (const Names& names : namings) {
        test::TempDir dir;
#ifndef _WIN32
        if (names.size() > 1) {
            // chain.json leads to link.json, which leads to h.json. A lock named after the link as
            // given would differ from the one beside h.json, and the runs would not wait for each
            // other.
            ASSERT_EQ(::symlink("h.json", dir.file("link.json").c_str()), 0);
            ASSERT_EQ(::symlink("link.json", dir.file("chain.json").c_str()), 0);
        }
#endif
        std::vector<test::StartedRun> runs;
        for (int week = 0; week < 8; ++week) {
            const std::string log = "w" + std::to_string(week) + ".log";
            // Three-day periods that follow each other without overlap: week 0 covers 1 to 3 Mar,
            // week 7 covers 22 to 24 Mar. No run replaces another's entry, so eight are due.
            test::writeFile(dir.file(log), logOf(datesFrom(1 + 3 * week, "Mar", 3), 40));
            runs.push_back(
                test::startBinary({"-L", log, "--history",
                                   names[static_cast<std::size_t>(week) % names.size()], "--quiet"},
                                  dir.path, clockOn("1782907200")));
        }
        // Results are collected only after all eight have been started; waiting inside the first
        // loop would run them one after another and test nothing about the lock.
        for (test::StartedRun& run : runs) {
            const test::RunResult result = test::finishBinary(run);
            EXPECT_EQ(result.status, 0) << result.console;
        }
        // Read through h.json itself, so a run that had replaced a link by a file of its own would
        // be missed here.
        const Json history = historyIn(dir);
        EXPECT_EQ(firstDates(history),
                  (Names{"2026-03-01", "2026-03-04", "2026-03-07", "2026-03-10", "2026-03-13",
                         "2026-03-16", "2026-03-19", "2026-03-22"}));
        Names files = test::listDirectory(dir.path);
        // 8 logs, the history and its lock make 10. The two links make 12; "./h.json" is only
        // another spelling and adds no file.
        EXPECT_EQ(files.size(), names.size() == 1 ? 10u : 12u)
            << "the logs, the history, its lock and the links, nothing else";
        EXPECT_TRUE(std::find(files.begin(), files.end(), "h.json.lock") != files.end());
    }
}

// Every file of the run as it was before it.
struct Files {
    // A reference, so the directory has to outlive this object.
    const test::TempDir& dir;
    Names names;
    std::vector<std::string> before;
    // Reads the files at once, so build it after they are written and before the run starts. The
    // contents in before stand at the same index as their names.
    Files(const test::TempDir& d, Names n) : dir(d), names(std::move(n)) {
        for (const std::string& name : names) before.push_back(test::readFile(dir.file(name)));
    }
    void expectUnchanged(const std::string& what) const {
        for (std::size_t at = 0; at < names.size(); ++at)
            EXPECT_EQ(test::readFile(dir.file(names[at])), before[at]) << what << ": " << names[at];
    }
};

// Five outputs in one run. No log is named, so the run uses opus.log in its own directory.
const Names kAllOutputs = {"-U",     "u.rpt",  "-S",     "s.rpt",     "--json",
                           "w.json", "--html", "w.html", "--history", "h.json"};

// The faults range from broken text (the byte 0xff is not UTF-8) through a wrong schema, a missing
// key and a day that does not exist, 30 Feb, to another version. A single space is refused as
// well; only a file of no bytes counts as an empty history.
TEST(History, ADamagedHistoryIsNeverWrittenAndNoOutputChanges) {
    // A valid entry: in the case that uses it twice, the repetition is the only thing wrong.
    const std::string entry =
        R"({"period":{"first":"2026-06-22","last":"2026-06-28","days":7},"stoppedEarly":false,)"
        R"("totals":{"calls":1,"newCalls":0,"minutes":5,"downloads":0,"uploads":0,)"
        R"("utilisationPercent":null}})";
    // Leaves the periods array open, so each case that uses it has to close it with "]}".
    const std::string head = R"({"schema":"calsum-history","version":1,"periods":[)";
    struct Case {
        std::string history;
        const char* reason;
    } cases[] = {
        {"{\"schema\":", "it is not JSON"},
        {" ", "it is not JSON"},
        {head + "\"\xff\"]}", "it is not JSON"},
        {"[]", "it is not a CalSum history"},
        {R"({"schema":"calsum-statistics/1","version":1,"periods":[]})",
         "it is not a CalSum history"},
        {R"({"schema":"calsum-history","periods":[]})", "it is not a CalSum history"},
        {R"({"schema":"calsum-history","version":1})", "it is not a CalSum history"},
        {head + R"({"period":{"first":"2026-06-22"}}]})", "it is not a CalSum history"},
        {head + R"({"period":{"first":"2026-02-30","last":"2026-03-01","days":1}}]})",
         "it is not a CalSum history"},
        {R"({"schema":"calsum-history","version":2,"periods":[]})",
         "it is version 2 of the history, not 1"},
        {R"({"schema":"calsum-history","version":0,"periods":[]})",
         "it is version 0 of the history, not 1"},
        {head + entry + "," + entry + "]}", "it has two entries for one period"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::writeFile(dir.file("opus.log"), logOf(datesFrom(22, "Jun", 7), 1));
        test::writeFile(dir.file("h.json"), c.history);
        // The outputs exist beforehand, so a run that emptied or replaced one before it looked at
        // the history would be caught.
        for (const char* name : {"u.rpt", "s.rpt", "w.json", "w.html"})
            test::writeFile(dir.file(name), std::string("last week's ") + name);
        const Files files(dir, {"opus.log", "h.json", "u.rpt", "s.rpt", "w.json", "w.html"});
        const test::RunResult result = test::runBinary(kAllOutputs, dir.path);
        EXPECT_EQ(result.status, 6) << c.history;
        EXPECT_TRUE(endsWith(result.console, std::string("The specified history file cannot be "
                                                         "used.\nFile specified:\nh.json.\n\n") +
                                                 "Reason: " + c.reason + ".\n\n"))
            << c.history << "\n"
            << result.console;
        files.expectUnchanged(c.history);
        // The six files written above and h.json.lock, which stays behind even though the history
        // was refused.
        EXPECT_EQ(test::listDirectory(dir.path).size(), 7u) << "and the lock file";
    }
}

// The first pass has no h.json and the second has one of zero bytes; both must end with the same
// single entry.
TEST(History, AnEmptyOrMissingHistoryIsAnEmptyOne) {
    for (const bool exists : {false, true}) {
        test::TempDir dir;
        test::writeFile(dir.file("opus.log"), logOf(datesFrom(22, "Jun", 7), 1));
        if (exists)
            test::writeFile(dir.file("h.json"), "");
        ASSERT_EQ(test::runBinary({"-L", "opus.log", "--history", "h.json"}, dir.path,
                                  clockOn("1782907200"))
                      .status,
                  0);
        EXPECT_EQ(firstDates(historyIn(dir)), Names{"2026-06-22"});
    }
}

// The file lists matter as much as the status: they show that no report appears unasked, and that
// the run ending with status 5 has not even made a lock. In the second case the later -U and -S
// overrule the earlier ones.
TEST(History, CountsAsAnOutputAsTheJsonFileDoes) {
    struct Case {
        Names arguments;
        std::string config;  // empty: none
        int status;
        Names filesLeft;
    } cases[] = {
        // The keyword alone is an output: no status 7, and no report that nothing names.
        {{}, "history h.json\n", 0, {"CALSUM.CFG", "h.json", "h.json.lock", "opus.log"}},
        // Both reports nul: the history is the output the check wants.
        {{"-U", "u.rpt", "-U", "nul", "-S", "s.rpt", "-S", "nul", "--history", "h.json"},
         "",
         0,
         {"h.json", "h.json.lock", "opus.log"}},
        {{"-L", "opus.log", "--history", "h.json"}, "", 0, {"h.json", "h.json.lock", "opus.log"}},
        // The argument count without a configuration file is as it was.
        {{"--history", "h.json"}, "", 5, {"opus.log"}},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::writeFile(dir.file("opus.log"), test::kOneCallerLog);
        if (!c.config.empty())
            test::writeFile(dir.file("CALSUM.CFG"), c.config);
        const test::RunResult result = test::runBinary(c.arguments, dir.path);
        EXPECT_EQ(result.status, c.status) << c.config << result.console;
        EXPECT_EQ(test::listDirectory(dir.path), c.filesLeft) << c.config;
    }
}

TEST(History, RefusalsAndFailures) {
    struct Case {
        Names arguments;
        std::string consoleEnd;
    } cases[] = {
        {{"--history", "opus.log"},
         "The specified history file is the input logfile.\nFile specified:\nopus.log.\n\n"},
        {{"-U", "u.rpt", "--history", "./u.rpt"},
         "The specified history file is the same file as the user report.\n"
         "File specified:\n./u.rpt.\n\n"},
        {{"--json", "w.json", "--history", "w.json"},
         "The specified history file is the same file as the JSON file.\n"
         "File specified:\nw.json.\n\n"},
        {{"--html", "w.html", "--history", "w.html"},
         "The specified history file is the same file as the HTML file.\n"
         "File specified:\nw.html.\n\n"},
        // The lock beside it is the first file the run would make.
        {{"--history", "missing/h.json"},
         "The specified history lock file cannot be opened.\nFile specified:\n"
         "missing/h.json.lock.\n\nReason: No such file or directory.\n\n"},
        {{"--history"},
         "Error on the command line:    --history\n"
         "Correct usage: --history <file>\n\n"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::writeFile(dir.file("opus.log"), test::kOneCallerLog);
        test::writeFile(dir.file("u.rpt"), "last week's");
        // Every case also asks for s.rpt, a name with nothing wrong in it, so its absence
        // afterwards shows that the run stopped before leaving any report.
        Names arguments = {"-L", "opus.log", "-S", "s.rpt"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const Files files(dir, {"opus.log", "u.rpt"});
        const test::RunResult result = test::runBinary(arguments, dir.path);
        // The one case with a single argument is --history without its file, an error of usage
        // with status 5. The others name files that cannot serve and end with 6. A new case with
        // one argument would be taken for a usage error too.
        EXPECT_EQ(result.status, c.arguments.size() == 1 ? 5 : 6) << c.consoleEnd;
        EXPECT_TRUE(endsWith(result.console, c.consoleEnd)) << result.console;
        files.expectUnchanged(c.consoleEnd);
        EXPECT_FALSE(test::fileExists(dir.file("s.rpt")));
        EXPECT_FALSE(test::fileExists(dir.file("w.json")));
    }
}

TEST(History, APeriodWithoutADateChangesNoFile) {
    test::TempDir dir;
    // No call line has a date (a day of 1 to 31 and a month "Jan" to "Dec").
    test::writeFile(dir.file("opus.log"), logOf({"?? Jun", "32 Jun", "22 JUN"}, 1));
    test::writeFile(dir.file("h.json"), "");
    // The lock is there from the start, so a run that takes it adds no file and the directory can
    // be compared as a whole.
    test::writeFile(dir.file("h.json.lock"), "");
    test::writeFile(dir.file("u.rpt"), "last week's");
    const auto before = test::directoryState(dir.path);
    const test::RunResult result =
        test::runBinary({"-L", "opus.log", "-U", "u.rpt", "--history", "h.json"}, dir.path);
    EXPECT_EQ(result.status, 6);
    EXPECT_TRUE(endsWith(result.console,
                         "The log's period has no date that the history can keep.\n"
                         "File specified:\nh.json.\n\n"))
        << result.console;
    EXPECT_EQ(test::directoryState(dir.path), before);
}

TEST(History, AHistoryOrLockThatCannotBeTrustedIsRefusedBeforeAnyLockIsMade) {
#ifdef _WIN32
    GTEST_SKIP() << "FIFOs, devices and symbolic links: Wine makes none of them";
#else
    const std::string unusable = "The specified history file cannot be used.\nFile specified:\n";
    // The name itself fits, but ".lock" adds 5 bytes and makes 257, over the limit of 255.
    const std::string longName = std::string(247, 'h') + ".json";  // 252 of the 255 bytes
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture anything and get the directory
        // as their argument. They return false when the file could not be made, which stops the
        // test before it checks the wrong situation.
        bool (*make)(const test::TempDir& dir);  // the files beside the log
        Names arguments;
        std::string consoleEnd;
    } cases[] = {
        {"a FIFO",
         [](const test::TempDir& d) { return ::mkfifo(d.file("h.json").c_str(), 0600) == 0; },
         {"--history", "h.json"},
         unusable + "h.json.\n\nReason: it is not a regular file.\n\n"},
        {"a directory",
         [](const test::TempDir& d) { return ::mkdir(d.file("h.json").c_str(), 0700) == 0; },
         {"--history", "h.json"},
         unusable + "h.json.\n\nReason: it is not a regular file.\n\n"},
        {"a device",
         [](const test::TempDir&) { return true; },
         {"--history", "/dev/null"},
         unusable + "/dev/null.\n\nReason: it is not a regular file.\n\n"},
        {"the lock a dangling link",
         [](const test::TempDir& d) {
             // Nothing named victim exists: opening the lock through the link with leave to create
             // it would make that file, and the comparison of the directory would show it.
             return ::symlink("victim", d.file("h.json.lock").c_str()) == 0;
         },
         {"--history", "h.json"},
         unusable + "h.json.\n\nReason: its lock file is a symbolic link.\n\n"},
        {"the lock a link to a file",
         [](const test::TempDir& d) {
             test::writeFile(d.file("victim"), "someone's file");
             return ::symlink("victim", d.file("h.json.lock").c_str()) == 0;
         },
         {"--history", "h.json"},
         unusable + "h.json.\n\nReason: its lock file is a symbolic link.\n\n"},
        {"no room for the lock's name",
         [](const test::TempDir&) { return true; },
         {"--history", longName},
         unusable + longName +
             ".\n\nReason: its name leaves no room for its lock file's name.\n\n"},
        {"the lock a directory",
         [](const test::TempDir& d) { return ::mkdir(d.file("h.json.lock").c_str(), 0700) == 0; },
         {"--history", "h.json"},
         "The specified history lock file cannot be opened.\nFile specified:\n"
         "{dir}/h.json.lock.\n\nReason: Is a directory.\n\n"},
        // An output may not replace the lock that other runs wait on, by any of its names.
        {"the page on the lock",
         [](const test::TempDir& d) {
             test::writeFile(d.file("h.json.lock"), "");
             return true;
         },
         {"--html", "h.json.lock", "--history", "h.json"},
         "The specified HTML file is the history's lock file.\nFile specified:\nh.json.lock.\n\n"},
        {"the JSON file on the lock of a dangling link's target",
         [](const test::TempDir& d) {
             // h.json does not exist yet, but the history would be written there, so the lock to
             // protect is h.json.lock and not link.json.lock.
             return ::symlink("h.json", d.file("link.json").c_str()) == 0;
         },
         {"--json", "h.json.lock", "--history", "link.json"},
         "The specified JSON file is the history's lock file.\nFile specified:\nh.json.lock.\n\n"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::writeFile(dir.file("opus.log"), test::kOneCallerLog);
        test::writeFile(dir.file("u.rpt"), "last week's");
        ASSERT_TRUE(c.make(dir)) << c.what;
        // Taken after make, so the case's own files belong to the state that must not change.
        const auto before = test::directoryState(dir.path);
        Names arguments = {"-L", "opus.log", "-U", "u.rpt", "-S", "s.rpt"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const test::RunResult result = test::runBinary(arguments, dir.path);
        EXPECT_EQ(result.status, 6) << c.what;
        // The lock file is named as the run resolved it.
        std::string consoleEnd = c.consoleEnd;
        char real[PATH_MAX];
        // The temporary directory's path may itself contain a link, while the run prints the
        // resolved one. The 5 characters of "{dir}" are therefore replaced by the real path, in a
        // copy because the case is const.
        if (const std::size_t at = consoleEnd.find("{dir}"); at != std::string::npos)
            consoleEnd.replace(at, 5, ::realpath(dir.path.c_str(), real));
        EXPECT_TRUE(endsWith(result.console, consoleEnd)) << c.what << "\n" << result.console;
        EXPECT_EQ(test::directoryState(dir.path), before) << c.what;
    }
    // A lock for /dev/null would lie outside the temporary directory, where the comparison above
    // cannot see it.
    EXPECT_FALSE(test::fileExists("/dev/null.lock"));
#endif
}

}  // namespace
}  // namespace calsum
