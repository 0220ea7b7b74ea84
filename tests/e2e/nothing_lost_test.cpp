// Unattended runs never lose a file: a report is never the log, the two reports are never
// one file, and a report that exists is replaced only by a complete one, whatever ends
// the run.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <csignal>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/test_support.h"

namespace calsum {
namespace {

using test::contains;
using test::endsWith;

using Names = std::vector<std::string>;
using Contents = std::map<std::string, std::string>;

const std::string& kLog = test::kOneCallerLog;
const std::string kOldUser = "last week's user report\r\n";
const std::string kOldSystem = "last week's system report\r\n";

Contents contentsOf(const test::TempDir& dir) {
    Contents contents;
    for (const std::string& name : test::listDirectory(dir.path))
        contents[name] = test::readFile(dir.file(name));
    return contents;
}

TEST(NothingLost, FailedRunsLeaveEveryFileAsItWas) {
    struct Case {
        const char* what;
        Names arguments;
        std::string log;
        int status;
        std::string consoleEnd;
    } cases[] = {
        {"user report = log",
         {"-L", "opus.log", "-U", "opus.log", "-S", "s.rpt"},
         kLog,
         6,
         "The specified user report is the input logfile.\nFile specified:\nopus.log.\n\n"},
        {"user report = log found by the case-blind lookup",
         {"-L", "OPUS.LOG", "-U", "./opus.log", "-S", "s.rpt"},
         kLog,
         6,
         "The specified user report is the input logfile.\nFile specified:\n./opus.log.\n\n"},
        {"system report = log",
         {"-U", "u.rpt", "-S", "opus.log"},
         kLog,
         6,
         "The specified system report is the input logfile.\nFile specified:\nopus.log.\n\n"},
        {"system report = user report",
         {"-U", "u.rpt", "-S", "./u.rpt"},
         kLog,
         6,
         "The specified system report is the same file as the user report.\n"
         "File specified:\n./u.rpt.\n\n"},
        {"empty log", {"-U", "u.rpt", "-S", "s.rpt"}, "", 10, ""},
        {"system report in a missing directory",
         {"-U", "u.rpt", "-S", "missing/s.rpt"},
         kLog,
         6,
         "The specified system report cannot be opened.\nFile specified:\nmissing/s.rpt.\n\n"
         "Reason: No such file or directory.\n\n"},
        {"the user report's write fails",
         {"-U", "/dev/full", "-S", "s.rpt"},
         kLog,
         6,
         "The specified user report could not be written.\nFile specified:\n/dev/full.\n\n"
         "Reason: No space left on device.\n\n"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::writeFile(dir.file("opus.log"), c.log);
        test::writeFile(dir.file("u.rpt"), kOldUser);
        test::writeFile(dir.file("s.rpt"), kOldSystem);
        const Contents before = contentsOf(dir);
        test::RunResult result = test::runBinary(c.arguments, dir.path);
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_TRUE(endsWith(result.console, c.consoleEnd)) << c.what << "\n" << result.console;
        EXPECT_EQ(contentsOf(dir), before) << c.what;
    }
}

TEST(NothingLost, AFinishedRunReplacesTheReportsAndKeepsTheirPermissions) {
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), kLog);
    test::writeFile(dir.file("u.rpt"), kOldUser);
#ifndef _WIN32
    ASSERT_EQ(::chmod(dir.file("u.rpt").c_str(), 0640), 0);
    const mode_t mask = ::umask(022);
#endif
    test::RunResult result = test::runBinary({"-U", "u.rpt", "-S", "s.rpt"}, dir.path);
    ASSERT_EQ(result.status, 0) << result.console;
    EXPECT_EQ(test::listDirectory(dir.path), (Names{"opus.log", "s.rpt", "u.rpt"}));
    EXPECT_NE(test::readFile(dir.file("u.rpt")).find("Ann Lee downloaded 1 files\r\n"),
              std::string::npos);
#ifndef _WIN32  // permission bits are POSIX's
    ::umask(mask);
    struct stat user, system;
    ASSERT_EQ(::stat(dir.file("u.rpt").c_str(), &user), 0);
    ASSERT_EQ(::stat(dir.file("s.rpt").c_str(), &system), 0);
    EXPECT_EQ(user.st_mode & 07777, 0640u);
    EXPECT_EQ(system.st_mode & 07777, 0644u);  // 0666 less the umask
#endif
}

TEST(NothingLost, NamesThatAreNoPlainFileAreWrittenInPlace) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX links and devices; Wine makes no symbolic links";
#else
    test::TempDir dir;
    test::TempDir elsewhere;
    test::writeFile(dir.file("opus.log"), kLog);
    test::writeFile(elsewhere.file("target.rpt"), kOldUser);
    ASSERT_EQ(::symlink(elsewhere.file("target.rpt").c_str(), dir.file("u.rpt").c_str()), 0);
    test::writeFile(dir.file("s.rpt"), kOldSystem);
    ASSERT_EQ(::link(dir.file("s.rpt").c_str(), dir.file("s-link.rpt").c_str()), 0);
    test::RunResult result = test::runBinary({"-U", "u.rpt", "-S", "s.rpt"}, dir.path);
    ASSERT_EQ(result.status, 0) << result.console;
    // The link and the second name still reach the new reports.
    EXPECT_EQ(test::readFile(elsewhere.file("target.rpt")), test::readFile(dir.file("u.rpt")));
    EXPECT_NE(test::readFile(dir.file("u.rpt")), kOldUser);
    EXPECT_EQ(test::readFile(dir.file("s-link.rpt")), test::readFile(dir.file("s.rpt")));
    EXPECT_NE(test::readFile(dir.file("s.rpt")), kOldSystem);
    EXPECT_EQ(test::listDirectory(dir.path), (Names{"opus.log", "s-link.rpt", "s.rpt", "u.rpt"}));
    // Devices: nothing is created, and the two may be one.
    result = test::runBinary({"-U", "/dev/null", "-S", "/dev/null"}, dir.path);
    EXPECT_EQ(result.status, 0) << result.console;
#endif
}

// A log that grows while both runs read it keeps the two runs overlapping.
std::string longLog(int callers) {
    std::string log = "+ 22 Jun 08:00:00 OPUS Begin, v1.03\n";
    for (int i = 0; i < callers; ++i) {
        std::string name = "Caller" + std::to_string(i % 300) + " Lee";
        log += "+ 22 Jun 09:00:00 OPUS " + name + " calling\n";
        log += "= 22 Jun 09:01:00 OPUS DL-Z F" + std::to_string(i % 400) + ".ZIP\n";
        log += "+ 22 Jun 09:05:00 OPUS " + name + " off-line. Calls=4, Len=5, Today=5\n";
    }
    return log;
}

TEST(NothingLost, TwoRunsAtOnceEachLeaveAWholeReport) {
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), longLog(60000));
    // What each run writes on its own.
    std::string alone[2];
    const char* titles[2] = {"First run", "Second run"};
    for (int i = 0; i < 2; ++i) {
        test::TempDir solo;
        test::writeFile(solo.file("opus.log"), test::readFile(dir.file("opus.log")));
        ASSERT_EQ(
            test::runBinary({"-U", "u.rpt", "-S", "s.rpt", "-T", titles[i]}, solo.path).status, 0);
        alone[i] = test::readFile(solo.file("u.rpt"));
    }
    ASSERT_NE(alone[0], alone[1]);
    test::StartedRun runs[2];
    for (int i = 0; i < 2; ++i)
        runs[i] = test::startBinary({"-U", "u.rpt", "-S", "s.rpt", "-T", titles[i]}, dir.path);
    for (test::StartedRun& run : runs) EXPECT_EQ(test::finishBinary(run).status, 0);
    const std::string user = test::readFile(dir.file("u.rpt"));
    EXPECT_TRUE(user == alone[0] || user == alone[1]);
    EXPECT_EQ(test::listDirectory(dir.path), (Names{"opus.log", "s.rpt", "u.rpt"}));
}

TEST(NothingLost, AnInterruptedRunKeepsTheOldReportsAndLeavesNoTemporaryFile) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX signals and FIFOs; the Ctrl-C handler has a test of its own";
#else
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) {
        test::TempDir dir;
        ASSERT_EQ(::mkfifo(dir.file("opus.log").c_str(), 0600), 0);
        test::writeFile(dir.file("u.rpt"), kOldUser);
        test::writeFile(dir.file("s.rpt"), kOldSystem);
        test::StartedRun run = test::startBinary({"-U", "u.rpt", "-S", "s.rpt"}, dir.path);
        // The writer end stays open, so the run waits in the middle of the log.
        int log = ::open(dir.file("opus.log").c_str(), O_WRONLY);
        ASSERT_GE(log, 0);
        ASSERT_EQ(::write(log, kLog.data(), kLog.size()), static_cast<ssize_t>(kLog.size()));
        // Both temporary reports exist once the files are open.
        for (int wait = 0; wait < 500 && test::listDirectory(dir.path).size() < 5; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(test::listDirectory(dir.path).size(), 5u);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::kill(static_cast<pid_t>(run.pid), signalNumber);
        test::RunResult result = test::finishBinary(run);
        ::close(log);
        EXPECT_EQ(result.status, 128 + signalNumber);
        EXPECT_EQ(test::listDirectory(dir.path), (Names{"opus.log", "s.rpt", "u.rpt"}));
        EXPECT_EQ(test::readFile(dir.file("u.rpt")), kOldUser);
        EXPECT_EQ(test::readFile(dir.file("s.rpt")), kOldSystem);
    }
#endif
}

TEST(NothingLost, ARunWithClosedStandardDescriptorsKeepsTheConsoleOutOfItsFiles) {
    // With 1 and 2 closed the log and the first report would take their places.
    const std::vector<std::vector<int>> cases = {{0}, {1}, {2}, {1, 2}, {0, 1, 2}};
    for (const std::vector<int>& closed : cases) {
        test::TempDir dir;
        test::writeFile(dir.file("opus.log"), kLog);
        test::RunResult result =
            test::runBinary({"-U", "u.rpt", "-S", "s.rpt"}, dir.path, {}, closed);
        const std::string what = "closed " + std::to_string(closed.size());
        EXPECT_EQ(result.status, 0) << what;
        for (const char* report : {"u.rpt", "s.rpt"}) {
            const std::string text = test::readFile(dir.file(report));
            EXPECT_EQ(text.find("Working on line"), std::string::npos) << what;
            EXPECT_EQ(text.find("Unable to open"), std::string::npos) << what;
            EXPECT_EQ(text.substr(0, 10), "CalSum -- ") << what;
        }
        EXPECT_EQ(test::listDirectory(dir.path), (Names{"opus.log", "s.rpt", "u.rpt"})) << what;
    }
}

}  // namespace
}  // namespace calsum
