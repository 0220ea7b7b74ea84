// Hostile inputs and hostile working directories: each ends with its documented status,
// writes nothing but the named outputs and leaves no temporary file behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace calsum {
namespace {

using test::contains;
using test::endsWith;

using Names = std::vector<std::string>;

// Ending of the console text for a log in which no caller is found. It is matched as a whole, so
// its line breaks and the blank line at its end count.
const std::string kNoCaller =
    "Serious error has been detected. Either the input file is corrupted\n"
    "or you tried to read in a file that is not an Opus 1.0x log file.\n"
    "All program operation is halted.\n\n";

// One complete call with one download, enough for a run to end with status 0 and give the user
// report a line to check.
const std::string kGoodLog =
    "+ 22 Jun 20:00:00 OPUS Begin, v1.03\n"
    "+ 22 Jun 20:29:26 OPUS Ann Lee calling\n"
    "= 22 Jun 20:35:00 OPUS DL-Z FILE.ZIP\n"
    "+ 22 Jun 20:45:00 OPUS Ann Lee off-line. Calls=3, Len=16, Today=16\n";

// Each case has one name that cannot be opened. In the last one u.rpt could have been made, but it
// must not remain once the system report has failed.
TEST(FaultCases, NamesThatCannotBeOpenedEndWithStatus6) {
    struct Case {
        Names arguments;
        std::string consoleEnd;
        // Compared as an ordered list, so the names stand in the order in which listDirectory
        // gives them.
        Names filesLeft;
    } cases[] = {
        {{"-L", "logdir", "-U", "u.rpt", "-S", "s.rpt"},
         "There seems to be an error trying open the input logfile for reading\n"
         "File specified:\nlogdir.\n\nReason: Is a directory.\n\n",
         {"logdir", "opus.log"}},
        {{"-U", "logdir", "-S", "s.rpt"},
         "The specified user report cannot be opened.\nFile specified:\nlogdir.\n\n"
         "Reason: Is a directory.\n\n",
         {"logdir", "opus.log"}},
        {{"-U", "u.rpt", "-S", "missing/s.rpt"},
         "The specified system report cannot be opened.\nFile specified:\nmissing/s.rpt.\n\n"
         "Reason: No such file or directory.\n\n",
         {"logdir", "opus.log"}},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::writeFile(dir.file("opus.log"), kGoodLog);
        // A failed ASSERT ends the whole test, not just this case: without the directory the later
        // checks would mean nothing.
        ASSERT_EQ(::mkdir(dir.file("logdir").c_str(), 0755), 0);
        test::RunResult result = test::runBinary(c.arguments, dir.path);
        EXPECT_EQ(result.status, 6) << c.consoleEnd;
        EXPECT_TRUE(endsWith(result.console, c.consoleEnd)) << result.console;
        EXPECT_EQ(test::listDirectory(dir.path), c.filesLeft) << c.consoleEnd;
        // A directory given as a report name must stay empty too, so a temporary file put inside
        // it would show here.
        EXPECT_EQ(test::listDirectory(dir.file("logdir")), Names{});
    }
}

TEST(FaultCases, LogsWithoutAnyUsableLineEndWithStatus10) {
    // 10 << 20 is 10,485,760 letters after a valid date. In pieces of 109 characters that makes
    // about 96,200 pieces, none of which may pass for a caller.
    const std::string tenMegabytes = "+ 22 Jun 20:29:26 OPUS " + std::string(10 << 20, 'x') + "\n";
    struct Case {
        const char* what;
        // A std::string carries its length, so the case of 5000 NUL bytes reaches the file whole.
        // It is therefore not empty() below and expects no "Reason" line.
        std::string log;
    } cases[] = {
        {"empty", ""},
        {"one 10 MB line, read in 109-character pieces", tenMegabytes},
        {"only NUL bytes", std::string(5000, '\0')},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::writeFile(dir.file("opus.log"), c.log);
        test::RunResult result = test::runBinary({"-U", "u.rpt", "-S", "s.rpt"}, dir.path);
        EXPECT_EQ(result.status, 10) << c.what;
        // Only a log of no bytes at all is said to be empty.
        EXPECT_TRUE(endsWith(result.standardOutput,
                             c.log.empty() ? kNoCaller + "Reason: the log is empty.\n" : kNoCaller))
            << c.what;
        EXPECT_EQ(test::listDirectory(dir.path), Names{"opus.log"}) << c.what;
    }
}

// The link points to a file that does not exist. A run that opened DLTMPAA.AAB for writing would
// create "target" in the other directory, which is why that directory is listed at the end.
TEST(FaultCases, OldScratchFilesAreLeftAlone) {
    test::TempDir outside;
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), kGoodLog);
    test::writeFile(dir.file("DLTMPAA.AAA"), "someone else's file\n");
#ifdef _WIN32
    if (::symlink(outside.file("target").c_str(), dir.file("DLTMPAA.AAB").c_str()) != 0)
        GTEST_SKIP() << "no symbolic link can be made here (Wine makes none)";
#else
    ASSERT_EQ(::symlink(outside.file("target").c_str(), dir.file("DLTMPAA.AAB").c_str()), 0);
#endif
    test::RunResult result = test::runBinary({"-U", "u.rpt", "-S", "s.rpt"}, dir.path);
    EXPECT_EQ(result.status, 0) << result.console;
    // The dangling link has to be listed as well: removing or replacing old files is as wrong as
    // writing to them.
    EXPECT_EQ(test::listDirectory(dir.path),
              (Names{"DLTMPAA.AAA", "DLTMPAA.AAB", "opus.log", "s.rpt", "u.rpt"}));
    EXPECT_EQ(test::readFile(dir.file("DLTMPAA.AAA")), "someone else's file\n");
    EXPECT_EQ(test::listDirectory(outside.path), Names{});
    // The downloads list is held in memory; the files of that name are not the program's.
    EXPECT_NE(test::readFile(dir.file("u.rpt")).find("Ann Lee downloaded 1 files\r\n"),
              std::string::npos);
}

// Windows finds names ignoring case in the file system itself; POSIX names are exact.
TEST(FaultCases, ReportNamesThatDifferOnlyInCase) {
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), kGoodLog);
    test::RunResult result = test::runBinary({"-U", "user.rpt", "-S", "USER.RPT"}, dir.path);
#ifdef _WIN32
    EXPECT_EQ(result.status, 6);
    EXPECT_TRUE(endsWith(result.console,
                         "The specified system report is the same file as the user report.\n"
                         "File specified:\nUSER.RPT.\n\n"))
        << result.console;
    // The first report is not left behind either, although only the second name was refused.
    EXPECT_EQ(test::listDirectory(dir.path), Names{"opus.log"});
#else
    EXPECT_EQ(result.status, 0) << result.console;
    // Capitals sort before small letters here, so USER.RPT comes first.
    EXPECT_EQ(test::listDirectory(dir.path), (Names{"USER.RPT", "opus.log", "user.rpt"}));
#endif
}

}  // namespace
}  // namespace calsum
