// What an unattended run shows: the year of the stamp, the long options, silence when
// asked for, and log bytes that cannot act on whatever shows the reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace calsum {
namespace {

using test::contains;
using test::endsWith;

using Names = std::vector<std::string>;

// One complete call, from the start of the log to the caller signing off, so that a run has a
// caller to report and can end with status 0.
const std::string kLog =
    "+ 22 Jun 20:00:00 OPUS Begin, v1.03\n"
    "+ 22 Jun 20:29:26 OPUS Ann Lee calling\n"
    "= 22 Jun 20:35:00 OPUS DL-Z FILE.ZIP\n"
    "! 22 Jun 20:40:00 OPUS Carrier lost\n"
    "+ 22 Jun 20:45:00 OPUS Ann Lee off-line. Calls=3, Len=16, Today=16\n";

// The clock is set through SOURCE_DATE_EPOCH, in seconds since 1970, so the stamp is the same on
// every machine. The second and third cases are one second apart: 946684799 is the last second of
// 1999 and gives 99, 946684800 must give 00 and not 100.
TEST(QuietRuns, ProducedOnShowsTheYearWithTwoDigits) {
    struct Case {
        // Kept as text because it is handed over as the value of an environment variable.
        const char* epoch;
        // The two stamps end differently. The user report has a full stop after the seconds, while
        // in the system report the carriage return follows at once, and including it proves that
        // nothing stands between.
        std::string user, system;
    } cases[] = {
        {"581504587", "Produced on  6/5/88  at  09:03:07.", "Produced on  6/5/88  at  09:03:07\r"},
        {"946684799", "Produced on  12/31/99  at  23:59:59.",
         "Produced on  12/31/99  at  23:59:59\r"},
        {"946684800", "Produced on  1/1/00  at  00:00:00.", "Produced on  1/1/00  at  00:00:00\r"},
        {"1798063613", "Produced on  12/23/26  at  22:06:53.",
         "Produced on  12/23/26  at  22:06:53\r"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::writeFile(dir.file("opus.log"), kLog);
        test::RunResult result = test::runBinary({"-U", "u.rpt", "-S", "s.rpt"}, dir.path,
                                                 {{"SOURCE_DATE_EPOCH", c.epoch}});
        // Fatal, unlike the checks after it: without a successful run there are no reports to
        // read, and the whole test ends here.
        ASSERT_EQ(result.status, 0);
        // The blanks are part of the text searched for, so the indentation is checked along with
        // the stamp.
        EXPECT_TRUE(contains(test::readFile(dir.file("u.rpt")), "                    " + c.user))
            << c.epoch;
        EXPECT_TRUE(contains(test::readFile(dir.file("s.rpt")), "                     " + c.system))
            << c.epoch;
    }
}

// Each case is settled by the first of the two options found. The first switch of the third case
// names a file that does not exist and "-x" is unknown, yet "--version" still gives status 0.
TEST(QuietRuns, HelpAndVersionActBeforeAnythingElse) {
    struct Case {
        Names arguments;
        // Says which of the two texts must appear. The exact match for the version also proves
        // that the help is not printed with it.
        bool help;
    } cases[] = {
        {{"--version"}, false},
        {{"--help"}, true},
        // Wherever they stand, before the argument count, the configuration file and the
        // switches; the first of the two wins.
        {{"-C", "missing.cfg", "-x", "--version", "--help"}, false},
        {{"?", "--help", "--version"}, true},
        {std::vector<std::string>(30, "-G"), true},
    };
    // The index ties this line to the row of thirty switches, so a row added above that one must
    // move it. Thirty arguments are too many for a normal run, and the option stands at the very
    // end, so it is found only if the whole command line is searched first.
    cases[4].arguments.back() = "--help";
    for (const Case& c : cases) {
        test::TempDir dir;
        test::RunResult result = test::runBinary(c.arguments, dir.path);
        EXPECT_EQ(result.status, 0) << c.arguments[0];
        EXPECT_EQ(result.console, "") << c.arguments[0];
        if (c.help) {
            EXPECT_TRUE(contains(result.standardOutput, "Usage: calsum")) << result.standardOutput;
            // A sample of each kind of entry: long options, a switch with its value and
            // configuration keywords.
            for (const char* option : {"--help", "--version", "--quiet", "-L <file>", "sortuser",
                                       "json <file>", "html <file>"})
                EXPECT_TRUE(contains(result.standardOutput, option)) << option;
            // It fits a terminal of 80 columns and ends by naming the whole reference.
            std::size_t start = 0;
            // Each turn measures one line without its newline, and an empty line measures 0. Text
            // after the last newline would not be measured, but the check below makes the output
            // end in one.
            for (std::size_t end;
                 (end = result.standardOutput.find('\n', start)) != std::string::npos;
                 start = end + 1)
                EXPECT_LE(end - start, 79u) << result.standardOutput.substr(start, end - start);
            EXPECT_TRUE(endsWith(result.standardOutput, "man calsum (or man -l docs/calsum.1).\n"));
        } else {
            // Equality, so a change of version number has to be made here as well.
            EXPECT_EQ(result.standardOutput, "calsum 1.0.0\n");
        }
        // Nothing was there before the run, so even an empty file made on the way would fail this.
        EXPECT_EQ(test::listDirectory(dir.path), Names{}) << c.arguments[0];
    }
}

// What these write to standard output is the whole of the run: a write there that fails is
// the run's failure, as a report's is.
TEST(QuietRuns, HelpVersionAndViewFailWhenStandardOutputCannotBeWritten) {
#ifdef _WIN32
    // The test needs a device that accepts an open but refuses each write, which Linux provides as
    // /dev/full.
    GTEST_SKIP() << "no /dev/full here";
#else
    // The last command line shows that "--quiet" does not silence this failure.
    for (const Names& arguments : {Names{"--help"}, Names{"--version"},
                                   Names{"--view", "bulletin.bbs"}, Names{"--quiet", "--help"}}) {
        test::TempDir dir;
        // Only "--view" reads it, but it is written for each case so that the setup stays the
        // same.
        test::writeFile(dir.file("bulletin.bbs"), "This week's bulletin.\r\n");
        const auto before = test::directoryState(dir.path);
        // With "sh -c", the first word after the script becomes $0 and the rest become $@, so the
        // binary has to come directly after the script. The quotes keep each argument one word,
        // and exec puts the program in the shell's place, so the status seen is its own. Only
        // standard output is redirected; the console can still be read.
        Names shell = {"-c", "exec \"$0\" \"$@\" >/dev/full", CALSUM_BINARY};
        shell.insert(shell.end(), arguments.begin(), arguments.end());
        // The last argument makes the helper start the shell, which in turn starts the program.
        const test::RunResult result = test::runBinary(shell, dir.path, {}, {}, {}, "/bin/sh");
        EXPECT_EQ(result.status, 6) << arguments.back();
        // The reason is the system's own text for the error that a write to /dev/full gives.
        EXPECT_EQ(result.console,
                  "Standard output could not be written.\nReason: No space left on device.\n\n")
            << arguments.back();
        EXPECT_EQ(test::directoryState(dir.path), before) << arguments.back();
    }
#endif
}

// The option stands first, in the middle and last among the cases, since its place must not
// matter. Errors keep their usual status and text.
TEST(QuietRuns, QuietShowsNothingButErrors) {
    struct Case {
        const char* what;
        Names arguments;
        int status;
        // In the case of the missing log the console text holds "<dir>", filled in when it is
        // compared.
        std::string console, standardOutput;
    } cases[] = {
        {"a whole run", {"-U", "u.rpt", "--quiet", "-S", "s.rpt"}, 0, "", ""},
        {"a missing log",
         {"--quiet", "-L", "gone.log", "-U", "u.rpt", "-S", "s.rpt"},
         6,
         "There seems to be an error trying open the input logfile for reading\n"
         "File specified:\ngone.log.\n\nReason: No such file or directory (in <dir>).\n\n",
         ""},
        {"a command-line error",
         {"-U", "u.rpt", "-S", "s.rpt", "-T", "--quiet"},
         5,
         "Error on the command line:    -T\nCorrect usage: -T <Report title>\n\n",
         ""},
        {"no caller",
         {"-L", "empty.log", "-U", "u.rpt", "-S", "s.rpt", "--quiet"},
         10,
         "",
         "Serious error has been detected. Either the input file is corrupted\n"
         "or you tried to read in a file that is not an Opus 1.0x log file.\n"
         "All program operation is halted.\n\nReason: the log is empty.\n"},
        // -B takes it as its file name, and it still counts.
        {"as a switch's value", {"-U", "u.rpt", "-S", "s.rpt", "-B", "--quiet"}, 0, "", ""},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::writeFile(dir.file("opus.log"), kLog);
        // Used only by the case without a caller: the file exists and can be opened, so the run
        // ends with status 10 and not with the 6 of a missing log.
        test::writeFile(dir.file("empty.log"), "");
        test::RunResult result = test::runBinary(c.arguments, dir.path);
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_EQ(result.console, test::inDirectory(c.console, dir.path)) << c.what;
        // The empty log is the one case with text here: its message goes to standard output, and
        // being quiet does not hold it back.
        EXPECT_EQ(result.standardOutput, c.standardOutput) << c.what;
    }
}

TEST(QuietRuns, UnknownLongOptionsAreCommandLineErrors) {
    // The bare dashes, an unknown name with a value, a switch letter with two dashes, and a known
    // option with a capital: names are matched by case.
    for (const char* option : {"--", "--x=y", "--L", "--Quiet"}) {
        test::TempDir dir;
        test::writeFile(dir.file("opus.log"), kLog);
        // The option stands between two complete switches, so it is the only thing wrong with the
        // command line.
        test::RunResult result = test::runBinary({"-U", "u.rpt", option, "-S", "s.rpt"}, dir.path);
        EXPECT_EQ(result.status, 5) << option;
        // No near match is offered here, even for "--Quiet"; the text points to the help instead.
        EXPECT_EQ(result.console, std::string("Unrecognized option: ") + option +
                                      "\nCalsum --help for more information\n\n");
        EXPECT_EQ(test::listDirectory(dir.path), Names{"opus.log"});
    }
    // Long options count as arguments: without a configuration file four are needed.
    test::TempDir dir;
    // Three arguments, one too few, although a report is named. The directory is empty, so no
    // configuration file can make up for it.
    test::RunResult result = test::runBinary({"--quiet", "-U", "u.rpt"}, dir.path);
    EXPECT_EQ(result.status, 5);
    EXPECT_TRUE(contains(result.console, "you must include")) << result.console;
}

// In the log below each hex escape is followed by a character that is no hex digit, since the
// compiler would otherwise read that character into the escape. The replaced dates are six bytes
// long, just like "22 Jun", so the fields after them stay in place.
TEST(QuietRuns, ControlBytesFromTheLogBecomeQuestionMarksInBothReports) {
    // ESC, BEL and the bulletin attribute byte in a caller's name, in a file name and in
    // the dates.
    const std::string log =
        "+ \x1b[ 2J\x07 20:00:00 OPUS Begin, v1.03\n"
        "+ \x1b[ 2J\x07 20:29:26 OPUS E\x1b]0;x\x07 L\x16y calling\n"
        "= \x1b[ 2J\x07 20:35:00 OPUS DL-Z F\x1b[2J.ZIP\n"
        "= \x1b[ 2J\x07 20:36:00 OPUS UL-Z U\x07P.ZIP\n"
        "+ \x1b[ 2J\x07 20:45:00 OPUS E\x1b]0;x\x07 L\x16y off-line. Calls=3, Len=16, Today=16\n";
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), log);
    // All three outputs come from one run, and it must succeed before any of them can be read.
    ASSERT_EQ(test::runBinary({"-U", "u.rpt", "-S", "s.rpt", "--html", "p.html"}, dir.path).status,
              0);
    const std::string user = test::readFile(dir.file("u.rpt"));
    const std::string system = test::readFile(dir.file("s.rpt"));
    const std::string page = test::readFile(dir.file("p.html"));
    // Two bytes of the date are replaced and the printable ones between them are kept: ESC, "[
    // 2J", BEL becomes "?[ 2J?".
    EXPECT_TRUE(contains(page, "?[ 2J? to ?[ 2J?")) << page.substr(0, 2000);
    // Nine searches, three bytes in each of three outputs. The byte is shown as a number on
    // failure, so that the message does not itself send a control byte to the terminal.
    for (const std::string* report : {&user, &system, &page})
        for (char c : {'\x1b', '\x07', '\x16'})
            EXPECT_EQ(report->find(c), std::string::npos) << int(c);
    // One byte for one: the columns stay where they were.
    EXPECT_TRUE(contains(user, "E?]0;x? L?y              16     1       3    16.00 "));
    // File names are also put in small letters: U, BEL, "P.ZIP" becomes "u?p.zip". The caller's
    // name beside it keeps its capitals.
    EXPECT_TRUE(contains(user, "u?p.zip                          E?]0;x? L?y"));
    EXPECT_TRUE(contains(user, "E?]0;x? L?y downloaded 1 files\r\n"));
    EXPECT_TRUE(contains(user, "   f?[2j.zip                          \r\n"));
    // The figure after each name is its count, one transfer for each file, so the altered name is
    // still counted as a file.
    EXPECT_TRUE(contains(system, "f?[2j.zip                               1"));
    EXPECT_TRUE(contains(system, "u?p.zip                                 1"));
    EXPECT_TRUE(
        contains(user, "\r\n                    for the period ?[ 2J? through ?[ 2J?.\r\n"));
    EXPECT_TRUE(
        contains(system, "\r\n      Report for the days ?[ 2J? through ?[ 2J? for a total"));
}

}  // namespace
}  // namespace calsum
