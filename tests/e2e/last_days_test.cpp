// --days N: a run over the last N days of a log that keeps growing gives exactly what a
// run over a copy of the log that starts at that period's first call line gives.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/test_support.h"

namespace calsum {
namespace {

using test::endsWith;
using Names = std::vector<std::string>;

// A month as the board writes it (CR LF): a start-up line on 31 May, then three callers a
// day from 1 to 30 Jun. Ann's call of 23 Jun spans midnight: it ends at 00:10 on 24 Jun.
std::string monthLog() {
    const char* const names[] = {"Ann Lee", "Bob Ray", "Cy Dunn", "Di Fox"};
    std::string log = "+ 31 May 23:50:00 OPUS Begin, v1.03\r\n";
    for (int day = 1; day <= 30; ++day) {
        const std::string date = std::to_string(day) + " Jun ";
        if (day == 24)
            log += "+ 24 Jun 00:10:00 OPUS Ann Lee off-line. Calls=40, Len=20, Today=20\r\n";
        for (int call = 0; call < 3; ++call) {
            const std::string name = names[(day + call) % 4];
            const std::string hour = std::to_string(10 + call * 4);
            log += "+ " + date + hour + ":00:00 OPUS " + name + " calling\r\n";
            log +=
                "= " + date + hour + ":05:00 OPUS DL-Z FILE" + std::to_string(day % 5) + ".ZIP\r\n";
            log += "+ " + date + hour + ":25:00 OPUS " + name +
                   " off-line. Calls=" + std::to_string(day) + ", Len=25, Today=25\r\n";
        }
        if (day == 23)
            log += "+ 23 Jun 23:50:00 OPUS Ann Lee calling\r\n";
    }
    return log;
}

const Names kOutputs = {"u.rpt", "s.rpt", "w.json", "w.html"};

test::RunResult runAll(const std::string& dir, Names extra = {}) {
    Names arguments = {"-L",    "opus.log", "-U",     "u.rpt",  "-S",
                       "s.rpt", "--json",   "w.json", "--html", "w.html"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return test::runBinary(arguments, dir);
}

TEST(LastDays, SameOutputsAsTheLogCutByHand) {
    const std::string log = monthLog();
    struct Case {
        const char* days;
        std::string cutAt;  // the first line of the copy; empty: the whole log
    } cases[] = {
        {"7", "+ 24 Jun 00:10"},  // the off-line half of the call across midnight
        {"1", "+ 30 Jun"},
        {"30", "+ 1 Jun"},
        {"31", ""},  // as many days as the log has
        {"366", ""},
        {"007", "+ 24 Jun 00:10"},
    };
    for (const Case& c : cases) {
        test::TempDir whole;
        test::TempDir cut;
        test::writeFile(whole.file("opus.log"), log);
        test::writeFile(cut.file("opus.log"),
                        c.cutAt.empty() ? log : log.substr(log.find(c.cutAt)));
        const test::RunResult withDays = runAll(whole.path, {"--days", c.days});
        const test::RunResult byHand = runAll(cut.path);
        ASSERT_EQ(withDays.status, 0) << c.days << "\n" << withDays.console;
        ASSERT_EQ(byHand.status, 0) << c.days;
        EXPECT_EQ(withDays.standardOutput, byHand.standardOutput) << c.days;
        for (const std::string& name : kOutputs)
            EXPECT_EQ(test::readFile(whole.file(name)), test::readFile(cut.file(name)))
                << "--days " << c.days << ": " << name;
        EXPECT_EQ(test::readFile(whole.file("opus.log")), log);
    }
}

TEST(LastDays, TheKeywordAndTheSwitchWinning) {
    const std::string log = monthLog();
    test::TempDir byKeyword;
    test::TempDir bySwitch;
    for (const auto* dir : {&byKeyword, &bySwitch}) test::writeFile(dir->file("opus.log"), log);
    // A keyword value the switch could not take is overruled by the switch.
    test::writeFile(byKeyword.file("CALSUM.CFG"), "user u.rpt\nsystem s.rpt\ndays 2\n");
    test::writeFile(bySwitch.file("CALSUM.CFG"), "user u.rpt\nsystem s.rpt\ndays 0\n");
    ASSERT_EQ(test::runBinary({}, byKeyword.path).status, 0);
    ASSERT_EQ(test::runBinary({"--days=2"}, bySwitch.path).status, 0);
    EXPECT_TRUE(test::contains(test::readFile(byKeyword.file("u.rpt")),
                               "for the period 29 Jun through 30 Jun."));
    EXPECT_EQ(test::readFile(byKeyword.file("u.rpt")), test::readFile(bySwitch.file("u.rpt")));
}

TEST(LastDays, ALogThatCannotBeReadTwiceIsRefused) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX FIFOs";
#else
    // Each period is found by reading the log more than once.
    const struct {
        const char* option;
        const char* screen;
    } cases[] = {
        {"--days=7",
         "--days\nCorrect usage: --days <number of days, 1 to 366>\n\n"
         "Reason: --days needs a log that is a regular file.\n\n"},
        {"--week",
         "--week\nCorrect usage: --week[=YYYY-MM-DD]\n\n"
         "Reason: --week needs a log that is a regular file.\n\n"},
        {"--month=2026-06",
         "--month\nCorrect usage: --month[=YYYY-MM]\n\n"
         "Reason: --month needs a log that is a regular file.\n\n"},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        const std::string fifo = dir.file("opus.log");
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        // The board's end of the FIFO, so that the run's open returns; opened only once the
        // run has its end open, so a run that ends before it fails the test, not hangs it.
        std::thread board([&] {
            for (int wait = 0; wait < 3000; ++wait) {
                if (const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) {
                    ::close(fd);
                    return;
                }
                if (errno != ENXIO)
                    return;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        const test::RunResult result = runAll(dir.path, {c.option});
        board.join();
        EXPECT_EQ(result.status, 5) << c.option;
        EXPECT_TRUE(
            endsWith(result.console, std::string("Error on the command line:    ") + c.screen))
            << result.console;
        EXPECT_EQ(test::listDirectory(dir.path), Names{"opus.log"}) << c.option;
    }
#endif
}

}  // namespace
}  // namespace calsum
