// calsum --view: a report shown on standard output, and nothing else read or shown.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/test_support.h"

namespace calsum {
namespace {

using Names = std::vector<std::string>;

// A light red "B" after a plain "A", as a bulletin writes it.
const std::string kBulletin =
    "A\x16\x01\x0c"
    "B\r\n";

TEST(View, ShowsTheReportAndReadsNothingElse) {
    struct Case {
        Names arguments;
        std::map<std::string, std::string> environment;
        std::string shown;
    } cases[] = {
        {{"--view", "r.bbs", "--color=never"}, {}, "AB\n"},
        // Everything else is ignored: no configuration file, no switch, no log.
        {{"-U", "--view=r.bbs", "-x", "/S"}, {}, "AB\n"},
        // Off a terminal colours need asking for, and then come even with NO_COLOR.
        {{"--color=always", "--view=r.bbs"}, {{"NO_COLOR", "1"}}, "A\x1b[91mB\n\x1b[0m"},
        {{"--view", "-"}, {}, ""},  // standard input, here empty
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::writeFile(dir.file("r.bbs"), kBulletin);
        test::RunResult result = test::runBinary(c.arguments, dir.path, c.environment);
        EXPECT_EQ(result.status, 0) << c.arguments[0];
        EXPECT_EQ(result.standardOutput, c.shown) << c.arguments[0];
        EXPECT_EQ(result.console, "") << c.arguments[0];
        EXPECT_EQ(test::listDirectory(dir.path), Names{"r.bbs"});
    }
}

TEST(View, ErrorsOfTheViewer) {
    struct Case {
        Names arguments;
        int status;
        std::string console;
    } cases[] = {
        {{"--view"}, 5, "Error on the command line:    --view\nCorrect usage: --view <file>\n\n"},
        {{"--view=", "r.bbs"},
         5,
         "Error on the command line:    --view\nCorrect usage: --view <file>\n\n"},
        {{"--view", "r.bbs", "--color"},
         5,
         "Error on the command line:    --color\nCorrect usage: --color=always|never|auto\n\n"},
        {{"--view", "gone.bbs"},
         6,
         "The specified file cannot be viewed.\nFile specified:\ngone.bbs.\n\n"
         "Reason: No such file or directory.\n\n"},
        {{"--view", "."},
         6,
         "The specified file cannot be viewed.\nFile specified:\n..\n\nReason: Is a "
         "directory.\n\n"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::writeFile(dir.file("r.bbs"), kBulletin);
        test::RunResult result = test::runBinary(c.arguments, dir.path);
        EXPECT_EQ(result.status, c.status) << c.console;
        EXPECT_EQ(result.console, c.console);
        EXPECT_EQ(result.standardOutput, "");
    }
}

constexpr std::size_t kLimit = std::size_t{64} << 20;

#ifndef _WIN32
// A file of size bytes: fill, with head at its start.
[[maybe_unused]] void writeLargeFile(const std::string& path, const std::string& head, char fill,
                                     std::size_t size) {
    std::ofstream out(path, std::ios::binary);
    out << head;
    const std::string block(1 << 20, fill);
    for (std::size_t left = size - head.size(); left > 0;) {
        const std::size_t part = std::min(left, block.size());
        out.write(block.data(), static_cast<std::streamsize>(part));
        left -= part;
    }
}
#endif

TEST(View, AFileOverTheLimitIsRefusedAndAPipeIsCutOffThere) {
#ifdef _WIN32
    GTEST_SKIP() << "a FIFO, and a sparse file of 64 MiB, are POSIX's here";
#else
    test::TempDir dir;
    // A plain file: refused before anything is shown.
    { std::ofstream(dir.file("big.bbs")) << "never shown"; }
    ASSERT_EQ(::truncate(dir.file("big.bbs").c_str(), static_cast<off_t>(kLimit + 1)), 0);
    const std::string tooLarge = "Reason: File too large.\n\n";
    test::RunResult result = test::runBinary({"--view", "big.bbs"}, dir.path);
    EXPECT_EQ(result.status, 6);
    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(result.console,
              "The specified file cannot be viewed.\nFile specified:\nbig.bbs.\n\n" + tooLarge);
    // A FIFO: what came before the limit stays shown (NULs show nothing).
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    auto* previous = std::signal(SIGPIPE, SIG_IGN);  // the viewer stops reading at the limit
    std::thread writer([&dir] {
        const int fd = ::open(dir.file("pipe").c_str(), O_WRONLY);
        const std::string head = "shown\r\n";
        ssize_t ignored = ::write(fd, head.data(), head.size());
        const std::string zeros(1 << 20, '\0');
        for (std::size_t sent = 0; sent <= kLimit && ignored >= 0; sent += zeros.size())
            ignored = ::write(fd, zeros.data(), zeros.size());
        ::close(fd);
    });
    result = test::runBinary({"--view", "pipe"}, dir.path);
    writer.join();
    std::signal(SIGPIPE, previous);
    EXPECT_EQ(result.status, 6);
    EXPECT_EQ(result.standardOutput, "shown\n");
    EXPECT_TRUE(test::endsWith(result.console, tooLarge)) << result.console;
#endif
}

#if defined(__SANITIZE_ADDRESS__)
#define CALSUM_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CALSUM_SANITIZED 1
#endif
#endif

// Peak memory of the viewer on the largest inputs it takes, and on those that make the
// most text: it translates as it reads.
TEST(View, StaysUnder8MiBUpToTheLimit) {
#if defined(_WIN32)
    GTEST_SKIP() << "the peak memory of a child is read through wait4, which Wine lacks";
#elif defined(CALSUM_SANITIZED)
    GTEST_SKIP() << "the sanitizers' shadow memory is no measure of the viewer's own";
#else
    struct Case {
        const char* what;
        std::string head;
        char fill;
        std::size_t size;
    } cases[] = {
        // 950 MB of page lines, which a viewer that holds its text cannot hold (the whole
        // limit's worth, 15 GB, takes too long for a test).
        {"form feeds, each a page line of 79 columns", "", '\x0c', kLimit / 16},
        {"one line without an end", "", 'x', kLimit},
        {"a follow-on reference whose name is blanks",
         "\x0f"
         "F",
         ' ', kLimit},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        writeLargeFile(dir.file("r.bbs"), c.head, c.fill, c.size);
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int devNull = ::open("/dev/null", O_WRONLY);
            ::dup2(devNull, 1);
            ::dup2(devNull, 2);
            ::execl(CALSUM_BINARY, CALSUM_BINARY, "--view", dir.file("r.bbs").c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        struct rusage usage {};
        ASSERT_EQ(::wait4(pid, &status, 0, &usage), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.what;
        EXPECT_LT(usage.ru_maxrss, 8 * 1024) << c.what << ": peak RSS in KiB";
    }
#endif
}

TEST(View, ColourChoiceForTheConsoleIsASwitchLikeTheOthers) {
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"),
                    "+ 22 Jun 20:00:00 OPUS Begin, v1.03\n"
                    "+ 22 Jun 20:29:26 OPUS Ann Lee calling\n"
                    "+ 22 Jun 20:45:00 OPUS Ann Lee off-line. Calls=3, Len=16, Today=16\n");
    test::RunResult always =
        test::runBinary({"-U", "u.rpt", "-S", "s.rpt", "--color=always"}, dir.path);
    EXPECT_EQ(always.status, 0);
    EXPECT_NE(always.console.find("\x1b[93m"), std::string::npos);
    EXPECT_EQ(always.console.substr(always.console.size() - 4), "\x1b[0m");
    test::RunResult wrong =
        test::runBinary({"-U", "u.rpt", "-S", "s.rpt", "--color=red"}, dir.path);
    EXPECT_EQ(wrong.status, 5);
    EXPECT_EQ(
        wrong.console,
        "Error on the command line:    --color\nCorrect usage: --color=always|never|auto\n\n");
}

}  // namespace
}  // namespace calsum
