// Runs on a pseudo-terminal, as an operator at the board's console sees them: colours
// reset at the end, TERM=dumb respected, PC characters on a UTF-8 terminal, and no byte
// from the log or the command line acting on the terminal.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace calsum {
namespace {

using test::contains;
using test::endsWith;

#ifdef _WIN32
TEST(Terminal, NeedsAPseudoTerminal) {
    GTEST_SKIP() << "POSIX pseudo-terminals only; a Windows console is no ANSI terminal";
}
#else

const std::string kLog =
    "+ 22 Jun 20:00:00 OPUS Begin, v1.03\n"
    "+ 22 Jun 20:29:26 OPUS Ann Lee calling\n"
    "! 22 Jun 20:40:00 OPUS Carrier lost\n"
    "+ 22 Jun 20:45:00 OPUS Ann Lee off-line. Calls=3, Len=16, Today=16\n";

struct TerminalRun {
    int status = -1;
    std::string screen;  // what the terminal received, stdout and stderr together
};

// The program with stdin, stdout and stderr on one pseudo-terminal.
TerminalRun runOnTerminal(const std::vector<std::string>& arguments, const std::string& cwd,
                          const std::map<std::string, std::string>& environment) {
    TerminalRun run;
    int master = -1;
    pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (pid < 0)
        return run;
    if (pid == 0) {
        if (::chdir(cwd.c_str()) != 0)
            ::_exit(127);
        for (const char* name : {"LANG", "LC_ALL", "LC_CTYPE", "NO_COLOR", "TERM"})
            ::unsetenv(name);
        ::setenv("SOURCE_DATE_EPOCH", test::kPinnedEpoch, 1);
        ::setenv("TZ", "UTC", 1);
        for (const auto& [key, value] : environment) ::setenv(key.c_str(), value.c_str(), 1);
        std::vector<std::string> args = arguments;
        std::string program = CALSUM_BINARY;
        std::vector<char*> argv{program.data()};
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n > 0)
            run.screen.append(buffer, static_cast<std::size_t>(n));
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break;  // EIO once the program has closed the terminal
    }
    ::close(master);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

TEST(Terminal, ColoursAreResetBeforeTheProgramEnds) {
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), kLog);
    TerminalRun run = runOnTerminal({"-U", "u.rpt", "-S", "s.rpt"}, dir.path, {{"TERM", "xterm"}});
    ASSERT_EQ(run.status, 0) << run.screen;
    EXPECT_TRUE(contains(run.screen, "\x1b[2J\x1b[H"));  // the screen is cleared
    EXPECT_TRUE(contains(run.screen, "\x1b[93m"));       // yellow, for one
    const std::string reset = "\x1b[0m";
    ASSERT_GE(run.screen.size(), reset.size());
    EXPECT_EQ(run.screen.substr(run.screen.size() - reset.size()), reset);
    // The counter shows on a terminal, ending with the last line read (line 3 of 0-3).
    EXPECT_TRUE(contains(run.screen, "   3\r")) << run.screen;
}

TEST(Terminal, DumbTerminalGetsNeitherColourNorClearScreen) {
    for (const char* term : {"dumb", ""}) {
        test::TempDir dir;
        test::writeFile(dir.file("opus.log"), kLog);
        TerminalRun run = runOnTerminal({"-U", "u.rpt", "-S", "s.rpt"}, dir.path, {{"TERM", term}});
        ASSERT_EQ(run.status, 0) << term;
        EXPECT_FALSE(contains(run.screen, "\x1b")) << term;
        EXPECT_TRUE(contains(run.screen, "Initial processing complete.")) << term;
    }
}

TEST(Terminal, AUtf8TerminalShowsPcCharacters) {
    for (const auto& [variable, value] : std::map<std::string, std::string>{
             {"LANG", "C.UTF-8"}, {"LC_CTYPE", "en_US.utf8"}, {"LC_ALL", "de_DE.UTF-8"}}) {
        test::TempDir dir;
        TerminalRun run = runOnTerminal({"?"}, dir.path, {{"TERM", "dumb"}, {variable, value}});
        EXPECT_EQ(run.status, 8);
        EXPECT_TRUE(contains(run.screen, "Graphic (\u2591) characters")) << variable;
    }
    test::TempDir dir;
    TerminalRun run = runOnTerminal({"?"}, dir.path, {{"TERM", "dumb"}, {"LANG", "C"}});
    EXPECT_TRUE(contains(run.screen, "Graphic (\xb0) characters"));
}

TEST(Terminal, BytesFromTheCommandLineAndTheLogCannotActOnTheTerminal) {
    test::TempDir dir;
    // A full caller table prints the whole log line that did not fit: here the 399th caller,
    // as slot 0 stays empty after the "Begin" line.
    std::string log = "+ 22 Jun 20:00:00 OPUS Begin, v1.03\n";
    for (int i = 0; i < 400; ++i)
        log += "+ 22 Jun 20:29:26 OPUS Caller\x1b]52;c;eA\x07\x9b N" + std::to_string(i) +
               " calling\n";
    test::writeFile(dir.file("opus.log"), log);
    TerminalRun run =
        runOnTerminal({"-U", "u.rpt", "-S", "s.rpt", "-T", "Week\x1b]0;owned\x07 one"}, dir.path,
                      {{"TERM", "dumb"}});
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(contains(run.screen, "Week^[]0;owned^G one")) << run.screen;
    EXPECT_TRUE(
        contains(run.screen, "Stopped at:\r\n+ 22 Jun 20:29:26 OPUS Caller^[]52;c;eA^G? N398"))
        << run.screen;
    EXPECT_FALSE(contains(run.screen, "\x1b]"));
    EXPECT_FALSE(contains(run.screen, "\x07"));
    // 0x9B, a CSI of its own on a terminal that is not UTF-8, in a file name of an error.
    run = runOnTerminal({"-L",
                         "gone\x9b"
                         "2J.log",
                         "-U", "u.rpt"},
                        dir.path, {{"TERM", "dumb"}});
    EXPECT_EQ(run.status, 6);
    EXPECT_TRUE(contains(run.screen, "File specified:\r\ngone?2J.log.")) << run.screen;
    EXPECT_FALSE(contains(run.screen, "\x9b"));
}

#endif

}  // namespace
}  // namespace calsum
