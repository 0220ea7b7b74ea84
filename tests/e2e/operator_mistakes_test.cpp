// The mistakes operators make every day, each with the answer it gets: its status, its
// texts, and every file as it was but for the outputs the run was right to write.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace calsum {
namespace {

using Names = std::vector<std::string>;
using Files = std::map<std::string, std::string>;

// Both this text and the next two are compared whole, so their blank lines and closing newline
// count. This one is the answer, with status 7, when the configuration file is found but leaves no
// report to write, as with "user nul" alone.
const std::string kNoReportLine =
    "\nYou did not specify both a USER and SYSTEM file name\n"
    "Both file names must be specified. See sample CFG file\n";
// The answer, with status 5, when no configuration file is found and the switches name no report.
const std::string kNoReportFiles =
    "\n\nWhen not using a configuration file, you must include\n"
    "the name of at least one report file. You did not specify\n"
    "any report files.\n"
    "Correct usage: -S <System report> -U <User report>\n";
// Expected on standard output, not on the console. The row that uses it adds "Cmdline = 1\n" after
// it.
const std::string kMissingConfig =
    "\n\nUnable to open CALSUM.CFG configuration file\n"
    "Proceeding with command line arguments only.\n";

// The two names are passed apart because they can differ by more than the dash: "-json=w.json" is
// repeated whole, value and all, while the suggestion is only "--json".
std::string didYouMean(const std::string& argument, const std::string& option) {
    return "Unrecognized option: " + argument + "\nDid you mean --" + option + "?\n\n";
}

// The rows fill this by position, so a field added or moved here changes the meaning of each row
// below.
struct Mistake {
    // Empty where a row is a further case of the one above it. It is used only in the trace, never
    // compared.
    const char* what;
    Files files;  // besides the log, which every row has
    Names arguments;
    int status;
    // May hold "<dir>", which stands for the temporary directory of the row, a path not known
    // until the row runs.
    std::string console;
    std::string standardOutput;
    // The order does not matter, since the names are sorted before they are compared, but none may
    // also be an input: it would then be expected twice and the listing could not match.
    Names made;  // the outputs the run writes
};

// Each row runs the program once in a directory of its own and is judged on status, both streams,
// the bytes of its inputs and the full list of files left behind.
TEST(OperatorMistakes, EachGetsItsAnswerAndLeavesEveryFileAsItWas) {
    // Names no log, so rows with this file and no -L read opus.log, which the loop below provides.
    const Files board = {{"CALSUM.CFG", "user user.rpt\nsystem system.rpt\n"}};
    const Files userOnly = {{"CALSUM.CFG", "user user.rpt\n"}};
    const Mistake mistakes[] = {
        {"one dash before a long option, wherever it stands",
         board,
         {"-C", "CALSUM.CFG", "-html", "week.html"},
         5,
         didYouMean("-html", "html"),
         "",
         {}},
        {"", board, {"-history", "weeks.json"}, 5, didYouMean("-history", "history"), "", {}},
        {"", board, {"-P", "-days", "7"}, 5, didYouMean("-days", "days"), "", {}},
        {"", {}, {"-U", "u.rpt", "-json=w.json"}, 5, didYouMean("-json=w.json", "json"), "", {}},
        {"", board, {"-quiet", "-T", "-view"}, 5, didYouMean("-quiet", "quiet"), "", {}},
        {"what -B takes is its follow-on file",
         board,
         {"--quiet", "-B", "-html"},
         0,
         "",
         "",
         {"system.rpt", "user.rpt"}},
        {"an unknown switch letter is named",
         board,
         {"-X"},
         5,
         "Unknown problem in the command line\nArgument: -X\nCalsum -? for more information\n\n",
         "",
         {}},
        {"",
         board,
         {"-P", "-x\x1b[2J"},
         5,
         "Unknown problem in the command line\nArgument: -x?[2J\nCalsum -? for more "
         "information\n\n",
         "",
         {}},
        {"a minutes value that is no number, or out of range",
         board,
         {"-H", "0"},
         5,
         "Error on the command line:    -H\n"
         "Correct usage: -H <minutes of each hour the board can be in use, 1 to 99999>\n\n",
         "",
         {}},
        {"",
         board,
         {"-N", "1440"},
         5,
         "Error on the command line:    -N\n"
         "Correct usage: -N <minutes a day the board is not available, 0 to 1439>\n\n",
         "",
         {}},
        {"",
         {{"CALSUM.CFG", "user user.rpt\n;calls 4\ncalls four\n"}},
         {"--quiet"},
         7,
         "Error in the configuration file, line 3: calls four\n"
         "Correct usage: calls <minutes of each hour the board can be in use, 1 to 99999>\n\n",
         "",
         {}},
        {"one report named is enough", userOnly, {"--quiet"}, 0, "", "", {"user.rpt"}},
        {"", userOnly, {"--quiet", "-S", "NUL"}, 0, "", "", {"user.rpt"}},
        {"", {}, {"--quiet", "-U", "u.rpt", "-S", "nul"}, 0, "", "", {"u.rpt"}},
        {"nul in the file is no file",
         {{"CALSUM.CFG", "user user.rpt\nsystem Nul\n"}},
         {"--quiet"},
         0,
         "",
         "",
         {"user.rpt"}},
        {"",
         {{"CALSUM.CFG", "user nul\nsystem nul\n"}},
         {"--quiet", "-U", "u.rpt"},
         0,
         "",
         "",
         {"u.rpt"}},
        {"a trends bulletin named nul is no file, and needs no history",
         {{"CALSUM.CFG", "user user.rpt\ntrends nul\n"}},
         {"--quiet"},
         0,
         "",
         "",
         {"user.rpt"}},
        {"", userOnly, {"--quiet", "--trends", "NUL"}, 0, "", "", {"user.rpt"}},
        {"nothing to write for want of a name",
         {{"CALSUM.CFG", "user nul\n"}},
         {"--quiet"},
         7,
         kNoReportLine,
         "",
         {}},
        {"",
         {},
         {"-L", "opus.log", "-P", "-G"},
         5,
         kNoReportFiles,
         kMissingConfig + "Cmdline = 1\n",
         {}},
        {"a log just rotated",
         {{"CALSUM.CFG", "log empty.log\nuser user.rpt\n"}, {"empty.log", ""}},
         {"--quiet"},
         10,
         "",
         "Serious error has been detected. Either the input file is corrupted\n"
         "or you tried to read in a file that is not an Opus 1.0x log file.\n"
         "All program operation is halted.\n\nReason: the log is empty.\n",
         {}},
        {"a run in the wrong directory",
         {{"CALSUM.CFG", "log OPUS.LOG\nuser user.rpt\n"}},
         {"--quiet", "-L", "gone.log"},
         6,
         "There seems to be an error trying open the input logfile for reading\n"
         "File specified:\ngone.log.\n\nReason: No such file or directory (in <dir>).\n\n",
         "",
         {}},
        {"tabs between words",
         {{"CALSUM.CFG", "log\topus.log\t\nuser\tuser2.rpt\t\n"}},
         {"--quiet"},
         0,
         "",
         "",
         {"user2.rpt"}},
    };
    // The checks here are all EXPECT, so one failing row does not hide the results of the rows
    // after it.
    for (const Mistake& m : mistakes) {
        // The arguments are printed as well because many rows have an empty description and would
        // look alike in a failure.
        SCOPED_TRACE(std::string(m.what) + " " + testing::PrintToString(m.arguments));
        // Made anew for each row: an output left by one run would otherwise show up in the listing
        // of the next.
        test::TempDir dir;
        // A copy, as the table is const and the log is still to be added.
        Files before = m.files;
        // Assigned after the copy, so a row that listed its own opus.log would have it replaced. A
        // row that needs another log gives it another name, as the one with empty.log does.
        before["opus.log"] = test::kOneCallerLog;
        for (const auto& [name, bytes] : before) test::writeFile(dir.file(name), bytes);
        const test::RunResult result = test::runBinary(m.arguments, dir.path);
        EXPECT_EQ(result.status, m.status);
        // Puts the real directory into the expected text. Only the row with the missing log has a
        // place for it; standard output is compared as written in the table.
        EXPECT_EQ(result.console, test::inDirectory(m.console, dir.path));
        EXPECT_EQ(result.standardOutput, m.standardOutput);
        // Starts from the outputs and gains the inputs below. For the "-B" row, system.rpt and
        // user.rpt are joined by CALSUM.CFG and opus.log, giving four names in all.
        Names expected = m.made;
        for (const auto& [name, bytes] : before) {
            expected.push_back(name);
            // The listing further down shows only that an input still exists; this shows that its
            // content is unchanged.
            EXPECT_EQ(test::readFile(dir.file(name)), bytes) << name;
        }
        // Vectors compare element by element, so the order matters. Capitals sort before small
        // letters here: CALSUM.CFG comes ahead of opus.log.
        std::sort(expected.begin(), expected.end());
        // Equality works both ways: it fails on an output that is missing and on one nobody asked
        // for, such as a report begun before the error was found.
        EXPECT_EQ(test::listDirectory(dir.path), expected);
    }
}

// A name in the directory as the system writes it absolute.
std::string absoluteIn(const test::TempDir& dir, const std::string& name) {
#ifdef _WIN32
    // The result is compared character by character with what the program prints, so the separator
    // has to be the one Windows uses.
    return dir.path + "\\" + name;
#else
    return dir.file(name);
#endif
}

// What a run would do, said without touching any file: every name absolute.
TEST(OperatorMistakes, CheckSaysWhatARunWouldDoAndTouchesNothing) {
    // The same directory serves three checks in turn. Only the content of CALSUM.CFG changes
    // between them, never the set of names, so one listing taken at the start holds for all three.
    test::TempDir dir;
    const auto in = [&](const std::string& name) { return absoluteIn(dir, name); };
    // The macro is a string literal, joined to the rest of the path at compile time.
    const std::string sample = test::readFile(CALSUM_SOURCE_DIR "/examples/CALSUM.CFG");
    test::writeFile(dir.file("CALSUM.CFG"), sample);
    test::writeFile(dir.file("opus.log"), test::kOneCallerLog);
    // Taken once both inputs are in place and before the first run.
    const Names before = test::listDirectory(dir.path);
    test::RunResult result = test::runBinary({"--check"}, dir.path);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.console, "");
    // Compared whole, so the order of the lines is fixed too, and a setting left out is still
    // reported, as "not written". The 23.0 hours and 50.0 minutes do not depend on the sample: the
    // next configuration sets neither and the same figures are expected.
    EXPECT_EQ(result.standardOutput,
              "Configuration file: " + in("CALSUM.CFG") + "\n" + "Log (read): " + in("opus.log") +
                  "\n" + "User report (written): " + in("user.rpt") + "\n" +
                  "System report (written): " + in("system.rpt") + "\n" +
                  "Trends bulletin: not written\n"
                  "JSON file: not written\n"
                  "HTML file: not written\n"
                  "History file: not written\n"
                  "Period: the whole log\n"
                  "Layout: plain reports, plain characters, file names without their paths\n"
                  "Title: The Example Opus Board -- one week of calls\n"
                  "Board: available 23.0 hours a day, in use at most 50.0 minutes an hour\n"
                  "Order: callers by key 1, ascending; files by key 1, ascending\n"
                  "Tables: up to 399 callers and 499 files\n"
                  "The log can be opened; a run would start.\n");
    // The reports announced above as "(written)" must not have been created.
    EXPECT_EQ(test::listDirectory(dir.path), before);

    // One line of each fault; the run would still start, as it takes them as it does.
    const std::string faulty =
        "user user.rpt\n"
        "colour red\n"
        "; a comment, and an empty line\n\n"
        "system\n"
        "sortuser by two D\n"
        "log opus.log\t\r\n"
        "title " +
        std::string(88, 'T') + "graph \n";
    test::writeFile(dir.file("CALSUM.CFG"), faulty);
    // "-B" stands last and so has no value to take, which gives the "without a follow-on file"
    // below.
    result = test::runBinary({"--check", "--history", "weeks.json", "-B"}, dir.path);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.console, "");
    // Only a part is compared, ending just before the path of the lock file, which may differ from
    // the path of the history. "System report: not written" follows from the keyword without a
    // value.
    EXPECT_TRUE(test::contains(result.standardOutput,
                               "System report: not written\n"
                               "Trends bulletin: not written\n"
                               "JSON file: not written\n"
                               "HTML file: not written\n"
                               "History file (read and written): " +
                                   in("weeks.json") + "\nHistory lock file: "))
        << result.standardOutput;
    // The lock is named from where the history's name leads, links followed.
    EXPECT_TRUE(test::contains(result.standardOutput, "weeks.json.lock\nPeriod:"));
    // The faults come after the whole plan, in the order of the file. A faulty line can still have
    // an effect: "sortuser by two D" leaves the key at 1, but its D makes the order descending.
    // The tab after opus.log is shown as a question mark.
    EXPECT_TRUE(test::endsWith(result.standardOutput,
                               "Layout: bulletins, without a follow-on file, graphic characters, "
                               "file names without their paths\n"
                               "Title: " +
                                   std::string(88, 'T') +
                                   "\n"
                                   "Board: available 23.0 hours a day, in use at most 50.0 "
                                   "minutes an hour\n"
                                   "Order: callers by key 1, descending; files by key 1, "
                                   "ascending\n"
                                   "Tables: up to 399 callers and 499 files\n"
                                   "The log can be opened; a run would start.\n"
                                   "Configuration file line 2: not a keyword: colour red\n"
                                   "Configuration file line 5: no value: system\n"
                                   "Configuration file line 6: the key is no number it takes: "
                                   "sortuser by two D\n"
                                   "Configuration file line 7: a blank or tab at the end: "
                                   "log opus.log?\n"
                                   "Configuration file line 8: a blank or tab at the end: "
                                   "graph \n"))
        << result.standardOutput;
    // Neither weeks.json nor its lock has appeared, although the plan names both.
    EXPECT_EQ(test::listDirectory(dir.path), before);

    // A run that would end says so as it would, and the file's lines still.
    test::writeFile(dir.file("CALSUM.CFG"), "user user.rpt\ncalls four\n");
    // Here the error ends the check before any plan is printed.
    result = test::runBinary({"--check"}, dir.path);
    EXPECT_EQ(result.status, 7);
    EXPECT_EQ(
        result.console,
        "Error in the configuration file, line 2: calls four\n"
        "Correct usage: calls <minutes of each hour the board can be in use, 1 to 99999>\n\n");
    // Equality shows that none of the plan's lines come before this one. The same line is reported
    // twice, in different words: as the run's error on the console and as a fault on standard
    // output.
    EXPECT_EQ(result.standardOutput,
              "Configuration file line 2: the value is no number it takes: calls four\n");
    EXPECT_EQ(test::listDirectory(dir.path), before);
}

}  // namespace
}  // namespace calsum
