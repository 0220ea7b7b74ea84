// Logs from standard input and logs compressed with gzip, as whole runs of the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace calsum {
namespace {

using Names = std::vector<std::string>;

// Read from the source tree before main runs, so the example has to be there when the tests run,
// not just when they are built.
const std::string kLog = test::readFile(CALSUM_SOURCE_DIR "/examples/opus.log");
const Names kReports = {"-U", "u.rpt", "-S", "s.rpt"};

// Works on its own copy and puts the report switches last, so the arguments a case gives keep
// their order.
Names withReports(Names arguments) {
    arguments.insert(arguments.end(), kReports.begin(), kReports.end());
    return arguments;
}

struct Reports {
    std::string user, system;
};

// The reports of the example log read from a file as it is.
Reports plainReports() {
    // A directory of its own, so a caller can ask for these reports without its files being
    // touched. The check on the status is an EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), kLog);
    EXPECT_EQ(test::runBinary(withReports({"--quiet"}), dir.path).status, 0);
    return {test::readFile(dir.file("u.rpt")), test::readFile(dir.file("s.rpt"))};
}

TEST(LogSources, PipesFilesAndGzipGiveTheReportsOfThePlainLog) {
    const Reports expected = plainReports();
    // The cut falls just after the first line end at or past the middle, so both parts hold whole
    // lines.
    const std::size_t half = kLog.find('\n', kLog.size() / 2) + 1;
    // Gzip members set one after the other stand for their texts joined, so a reader that stops
    // after the first member would report half of the log.
    const std::string twoMembers =
        test::gzipped(kLog.substr(0, half)) + test::gzipped(kLog.substr(half));
    // The input is a file name and bytes: {"in.log", {}} opens that file as standard input, {"",
    // kLog} sends the bytes through a pipe.
    struct Case {
        const char* what;
        Names arguments;
        std::map<std::string, std::string> files;
        test::StandardInput input;
    } cases[] = {
        {"- from a pipe", withReports({"-L", "-"}), {}, {"", kLog}},
        {"- from a file", withReports({"-L", "-"}), {{"in.log", kLog}}, {"in.log", {}}},
        {"the keyword log -",
         {"--quiet"},
         {{"CALSUM.CFG", "log -\nuser u.rpt\nsystem s.rpt\n"}},
         {"", kLog}},
        // Known by its first bytes, whatever its name.
        {"gzip", withReports({"-L", "opus.log"}), {{"opus.log", test::gzipped(kLog)}}, {}},
        {"two gzip members", withReports({"-L", "week.gz"}), {{"week.gz", twoMembers}}, {}},
        {"gzip from a pipe", withReports({"-L", "-"}), {}, {"", test::gzipped(kLog)}},
    };
    for (Case& c : cases) {
        test::TempDir dir;
        for (const auto& [name, bytes] : c.files) test::writeFile(dir.file(name), bytes);
        // The cases give a bare name, as the directory does not exist until here. An empty name
        // has to stay empty, since it selects the pipe.
        if (!c.input.file.empty())
            c.input.file = dir.file(c.input.file);
        const test::RunResult result = test::runBinary(c.arguments, dir.path, {}, {}, c.input);
        EXPECT_EQ(result.status, 0) << c.what << "\n" << result.console;
        EXPECT_EQ(test::readFile(dir.file("u.rpt")), expected.user) << c.what;
        EXPECT_EQ(test::readFile(dir.file("s.rpt")), expected.system) << c.what;
    }
}

TEST(LogSources, DamagedGzipLogsAreLogsThatCannotBeRead) {
    const std::string member = test::gzipped(kLog);
    std::string damaged = member;
    // Byte 10 is the first after the fixed gzip header, provided gzipped() stores no name or other
    // extra field. Bits 1 and 2 of it are the block type; setting both gives type 3, which deflate
    // reserves.
    damaged[10] |= 0x06;  // the first block of data names a block type that does not exist
    // In the last case the whole log can be unpacked before the error is met, and the run must
    // still fail and write nothing.
    struct Case {
        const char* what;
        std::string bytes, reason;
    } cases[] = {
        {"cut", member.substr(0, member.size() / 2), "unexpected end of file"},
        {"damaged", damaged, "invalid block type"},
        {"data after the member", member + "not gzip\r\n", "incorrect header check"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::writeFile(dir.file("week.log"), c.bytes);
        test::writeFile(dir.file("u.rpt"), "last week's\r\n");
        const test::RunResult result =
            test::runBinary(withReports({"--quiet", "-L", "week.log"}), dir.path);
        EXPECT_EQ(result.status, 6) << c.what;
        // With --quiet the whole console text is compared, not just its end, so nothing else may
        // be printed.
        EXPECT_EQ(result.console,
                  "There was an error reading the input logfile\nFile specified:\nweek.log.\n\n"
                  "Reason: " +
                      c.reason + ".\n\n")
            << c.what;
        EXPECT_EQ(result.standardOutput, "") << c.what;
        // Nothing written: the old report stands, and no new file is left.
        EXPECT_EQ(test::readFile(dir.file("u.rpt")), "last week's\r\n") << c.what;
        EXPECT_EQ(test::listDirectory(dir.path), (Names{"u.rpt", "week.log"})) << c.what;
    }
}

TEST(LogSources, TheLastDaysOfAGzipLogOrOfAFileOnStandardInput) {
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), kLog);
    test::writeFile(dir.file("opus.log.1.gz"), test::gzipped(kLog));
    const auto days = [](const std::string& log) {
        return withReports({"--quiet", "--days", "2", "-L", log});
    };
    ASSERT_EQ(test::runBinary(days("opus.log"), dir.path).status, 0);
    // Kept in memory, since the cases below remove and rewrite the same two files.
    const Reports plain = {test::readFile(dir.file("u.rpt")), test::readFile(dir.file("s.rpt"))};
    // --days needs a log that can be read twice. A file on standard input can be, plain or
    // compressed; the pipe cannot and gets status 5.
    struct Case {
        const char* what;
        std::string log;
        test::StandardInput input;
        int status;
    } cases[] = {
        {"gzip", "opus.log.1.gz", {}, 0},
        {"- from a file", "-", {dir.file("opus.log"), {}}, 0},
        {"gzip on standard input from a file", "-", {dir.file("opus.log.1.gz"), {}}, 0},
        // A pipe cannot be read twice.
        {"- from a pipe", "-", {"", kLog}, 5},
    };
    for (const Case& c : cases) {
        // Without this, a run that wrote no report would pass on the reports of the run before it.
        std::remove(dir.file("u.rpt").c_str());
        std::remove(dir.file("s.rpt").c_str());
        const test::RunResult result = test::runBinary(days(c.log), dir.path, {}, {}, c.input);
        EXPECT_EQ(result.status, c.status) << c.what << "\n" << result.console;
        if (c.status != 0)
            continue;
        EXPECT_EQ(test::readFile(dir.file("u.rpt")), plain.user) << c.what;
        EXPECT_EQ(test::readFile(dir.file("s.rpt")), plain.system) << c.what;
    }
}

TEST(LogSources, StandardInputIsTheLogOnlyWhenItIsAFile) {
    // Read from the file itself, a report of that name would overwrite the log.
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), kLog);
    // Standard input is opened from opus.log, and -U names the same file. The run has to notice
    // this although its log argument is just "-".
    test::RunResult result =
        test::runBinary({"--quiet", "-L", "-", "-U", "opus.log", "-S", "s.rpt"}, dir.path, {}, {},
                        {dir.file("opus.log"), {}});
    EXPECT_EQ(result.status, 6);
    EXPECT_EQ(result.console,
              "The specified user report is the input logfile.\n"
              "File specified:\nopus.log.\n\n");
    EXPECT_EQ(test::readFile(dir.file("opus.log")), kLog);
    // From a pipe the log is already on its way: the file may be replaced.
    result = test::runBinary({"--quiet", "-L", "-", "-U", "opus.log", "-S", "s.rpt"}, dir.path, {},
                             {}, {"", kLog});
    // The same arguments as before with status 0: what differs is the pipe, so no file is the log
    // and opus.log is an ordinary output.
    EXPECT_EQ(result.status, 0) << result.console;
    EXPECT_EQ(test::readFile(dir.file("opus.log")), plainReports().user);
}

}  // namespace
}  // namespace calsum
