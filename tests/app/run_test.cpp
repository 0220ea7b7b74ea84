/*
 * Runs the whole calsum driver inside the test process and checks what a user would notice: the
 * exit status, the text on the console and on standard output, and the files left behind. A test
 * fills a temporary directory, hands the arguments to DriverRun, and compares the captured texts
 * with screens put together from the constants and openingScreen below. Most expected texts are
 * matched whole, so a changed blank line in the program's output fails here. The file lists show
 * that a run which fails leaves no report or temporary file.
 */
#include "app/run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/file_lock.h"
#include "support/test_support.h"

namespace calsum {
namespace {

const std::string kBanner =
    "CalSum -- Generates statistical reports on Opus log files\nVersion 1.0.0\n";
// Built from kBanner, which has to stay above it: namespace-scope strings of one file are
// initialised from top to bottom, so in the other order this would copy a string not yet
// constructed.
const std::string kNotice = kBanner +
                            "This program is free software; it may be copied and shared freely.\n"
                            "It comes with no warranty of any kind.\n"
                            "Use it at your own risk.\n"
                            "Questions, problems and suggestions:\n"
                            "  please use the project's issue tracker,\n"
                            "  as the README describes.\n";

// Runs the driver in-process inside a fresh directory, as the program would from there.
struct DriverRun {
    test::TempDir dir;
    // A run renews the terminal and the status but not the store, so each run in these tests gets
    // a DriverRun of its own.
    Store store;
    Console terminal;
    int status = -1;

    // Arguments come without the program name, which is put in front here. The checks are EXPECT
    // because gtest's ASSERT macros return without a value and do not compile in a function that
    // returns int.
    int run(std::vector<std::string> arguments, int lockWaitSeconds = kHistoryLockWaitSeconds) {
        terminal = memoryConsole();
        char previous[4096];
        EXPECT_NE(::getcwd(previous, sizeof previous), nullptr);
        EXPECT_EQ(::chdir(dir.path.c_str()), 0);
        arguments.insert(arguments.begin(), "calsum");
        status = runCalsum(store, terminal, arguments, lockWaitSeconds);
        // The working directory belongs to the whole process: without the way back, the next test
        // would start in this run's directory. For the same reason two runs cannot share the
        // process at the same time.
        EXPECT_EQ(::chdir(previous), 0);
        flushConsole(terminal);
        return status;
    }
    const std::string& console() const { return terminal.consoleText; }
    const std::string& out() const { return terminal.standardOutputText; }
    std::vector<std::string> files() const { return test::listDirectory(dir.path); }
};

std::string openingScreen(const std::string& title, const std::string& log, const std::string& user,
                          const std::string& system) {
    std::string text = kBanner + "\nReport for:\n";
    // A title shorter than two characters gets neither its line nor the blank line after it.
    if (title.size() >= 2)
        text += title + "\n\n";
    text += "Processing " + log + "\n\nReport(s) will be written to:\n";
    // Pads on the left to 27 columns, so "user.rpt" with its 8 characters gets 19 blanks; a name
    // of 27 or more stays as it is.
    auto right27 = [](const std::string& name) {
        return name.size() < 27 ? std::string(27 - name.size(), ' ') + name : name;
    };
    if (!user.empty())
        text += right27(user) + "\n";
    // The blank line before the line counter's heading comes with the system report's name, so it
    // is absent when that report is off.
    if (!system.empty())
        text += right27(system) + "\n\n";
    return text + "Working on line:\n";
}

const std::string kEndOfInput = "\n" + kBanner + "\n\nInitial processing complete.\n";

TEST(RunDriver, LogWithoutCallerEndsWithStatus10AndCreatesNoReport) {
    DriverRun r;
    test::writeFile(r.dir.file("opus.log"),
                    "+ 22 Jun 20:29:26 OPUS Begin, v1.03\n! something\nnot a log line\n");
    EXPECT_EQ(r.run({"-U", "user.rpt", "-S", "system.rpt"}), 10);
    // Off a terminal there is no line counter, and a '!' line writes nothing.
    EXPECT_EQ(r.console(),
              kNotice + openingScreen("", "opus.log", "user.rpt", "system.rpt") + kEndOfInput);
    EXPECT_EQ(r.out(),
              "\n\nUnable to open CALSUM.CFG configuration file\n"
              "Proceeding with command line arguments only.\n"
              "(no title specified)\n"
              "Serious error has been detected. Either the input file is corrupted\n"
              "or you tried to read in a file that is not an Opus 1.0x log file.\n"
              "All program operation is halted.\n\n");
    EXPECT_EQ(r.files(), (std::vector<std::string>{"opus.log"}));
}

TEST(RunDriver, FilesThatCannotBeOpenedEndWithStatus6) {
    struct Case {
        std::vector<std::string> arguments;
        std::string console;
        std::vector<std::string> filesLeft;
    } cases[] = {
        {{"-L", "missing.log", "-U", "u.rpt", "-S", "s.rpt"},
         "There seems to be an error trying open the input logfile for reading\n"
         "File specified:\nmissing.log.\n\nReason: No such file or directory (in <dir>).\n\n",
         {"opus.log"}},
        {{"-L", ".", "-U", "u.rpt", "-S", "s.rpt"},
         "There seems to be an error trying open the input logfile for reading\n"
         "File specified:\n..\n\nReason: Is a directory.\n\n",
         {"opus.log"}},
        {{"-U", "nodir/u.rpt", "-S", "s.rpt"},
         "The specified user report cannot be opened.\nFile specified:\nnodir/u.rpt.\n\n"
         "Reason: No such file or directory.\n\n",
         {"opus.log"}},
        // The user report's temporary file is removed again.
        {{"-U", "u.rpt", "-S", "nodir/s.rpt"},
         "The specified system report cannot be opened.\nFile specified:\nnodir/s.rpt.\n\n"
         "Reason: No such file or directory.\n\n",
         {"opus.log"}},
        {{"-U", "u.rpt", "-U", "nul", "-S", "."},
         "The specified system report cannot be opened.\nFile specified:\n..\n\n"
         "Reason: Is a directory.\n\n",
         {"opus.log"}},
    };
    // The log holds no caller, which alone would give 10; status 6 shows that the run stopped
    // before judging its input. The console is compared whole, so neither notice nor opening
    // screen may precede the error.
    for (const Case& c : cases) {
        DriverRun r;
        test::writeFile(r.dir.file("opus.log"), "+ 22 Jun 20:29:26 OPUS Begin\n");
        EXPECT_EQ(r.run(c.arguments), 6) << c.console;
        EXPECT_EQ(r.console(), test::inDirectory(c.console, r.dir.path));
        EXPECT_EQ(r.files(), c.filesLeft) << c.console;
    }
}

TEST(RunDriver, HelpScreenCases) {
    // The limit leaves out the program name: 25 arguments bring the help screen, while 24 run and
    // end with 10 on the empty log.
    std::vector<std::string> tooMany(25, "-G");
    std::vector<std::string> enough(24, "-G");
    enough[0] = "-U";
    enough[1] = "u.rpt";
    enough[2] = "-S";
    enough[3] = "s.rpt";
    for (const auto& arguments :
         std::vector<std::vector<std::string>>{{"?"}, {"-?"}, {"-c"}, {"-C", ""}, tooMany}) {
        DriverRun r;
        EXPECT_EQ(r.run(arguments), 8) << arguments[0];
        EXPECT_NE(r.console().find("Help for Using this program correctly:\n"), std::string::npos);
        EXPECT_EQ(r.files(), std::vector<std::string>{});
    }
    DriverRun r;
    test::writeFile(r.dir.file("opus.log"), "");
    EXPECT_EQ(r.run(enough), 10);  // 24 arguments are accepted
}

TEST(RunDriver, ReadErrorAfterOpeningEndsWithStatus6AndNoReport) {
    DriverRun r;
    // Reading this file at offset 0 fails with an I/O error on Linux.
    EXPECT_EQ(r.run({"-L", "/proc/self/mem", "-U", "u.rpt", "-S", "s.rpt"}), 6);
    const std::string expected =
        "There was an error reading the input logfile\nFile specified:\n/proc/self/mem.\n\n"
        "Reason: Input/output error.\n\n";
    // Without this check a shorter text would make the subtraction below wrap around, and substr
    // would throw instead of reporting a mismatch.
    ASSERT_GE(r.console().size(), expected.size());
    EXPECT_EQ(r.console().substr(r.console().size() - expected.size()), expected);
    EXPECT_EQ(r.files(), std::vector<std::string>{});
}

TEST(RunDriver, BothReportsOffEndAfterTheInputPhase) {
    DriverRun r;
    test::writeFile(r.dir.file("CALSUM.CFG"), "user u.rpt\nsystem s.rpt\ntitle Weekly\n");
    test::writeFile(r.dir.file("opus.log"),
                    "+ 22 Jun 20:29:26 OPUS Begin\n"
                    "+ 22 Jun 20:30:00 OPUS First Last calling\n");
    // The command line wins over the report names in CALSUM.CFG, while the title still comes from
    // there. NUL turns a report off in either spelling, and its name then stays off the opening
    // screen.
    EXPECT_EQ(r.run({"-U", "NUL", "-S", "Nul"}), 0);
    EXPECT_EQ(r.console(), kNotice + openingScreen("Weekly", "opus.log", "", "") + kEndOfInput);
    EXPECT_EQ(r.out(), "");
    EXPECT_EQ(r.files(), (std::vector<std::string>{"CALSUM.CFG", "opus.log"}));
}

// The wait is the run's to be told: a minute for the program, a second here.
TEST(RunDriver, ARunWaitsForTheHistorysLockAsLongAsItIsToldThenGivesUp) {
    DriverRun r;
    test::writeFile(r.dir.file("opus.log"), test::kOneCallerLog);
    FileLock other;  // another run's, on a descriptor of its own
    int error = 0;
    ASSERT_EQ(lockFile(other, r.dir.file("h.json.lock"), 0, error), LockResult::held);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(r.run({"-L", "opus.log", "-U", "u.rpt", "--history", "h.json"}, 1), 6);
    // Only a lower bound, so a slow machine cannot fail the test; the steady clock keeps changes
    // of the system time out of it.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    releaseFileLock(other);
    EXPECT_TRUE(test::endsWith(
        r.console(), "The specified history file is in use.\nFile specified:\nh.json.\n\n"))
        << r.console();
    // The lock file outlives its release, but neither the history nor the user report was created.
    EXPECT_EQ(r.files(), (std::vector<std::string>{"h.json.lock", "opus.log"}));
}

}  // namespace
}  // namespace calsum
