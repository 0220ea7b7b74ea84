// --json and --html (and their keywords): files of the same run beside the reports, or
// instead of them, opened, refused and replaced as reports are.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <string>
#include <vector>

#include "support/test_support.h"

namespace calsum {
namespace {

using test::contains;
using test::endsWith;

using Names = std::vector<std::string>;

// Runs the program once per case in a fresh temporary directory and judges it from outside: exit
// status, console text, files left behind and their contents. Most tests are tables whose rows
// hold the arguments and the expected outcome, walked by one loop, so a row can be added without
// new code. The log written for each run comes from this one shared text, which must therefore
// stay unmodified; the test that needs another caller name edits a copy.
const std::string& kLog = test::kOneCallerLog;

TEST(StatisticsFiles, WrittenAfterTheReportsOrInsteadOfThem) {
    struct Case {
        const char* what;
        Names arguments;
        // Empty means that no CALSUM.CFG is written at all, which the rows that rely on its
        // absence need.
        std::string config;
        // The complete listing of the directory after the run, compared as a whole: an unexpected
        // file fails the test as surely as a missing one. Names stand in byte order, capitals
        // first, so CALSUM.CFG comes before cfg.json.
        Names filesLeft;
    } cases[] = {
        {"beside both reports",
         {"-U", "u.rpt", "-S", "s.rpt", "--json", "w.json", "--html=w.html"},
         "",
         {"opus.log", "s.rpt", "u.rpt", "w.html", "w.json"}},
        // Enough arguments without a configuration file, and no report named: none made.
        {"instead of the reports",
         {"-L", "opus.log", "--json", "w.json"},
         "",
         {"opus.log", "w.json"}},
        {"from the keywords, a switch winning",
         {},
         "json cfg.json\nhtml cfg.html\n",
         {"CALSUM.CFG", "cfg.json", "opus.log", "w.html"}},
        {"the page only",
         {"-U", "nul", "--html", "w.html"},
         "user u.rpt\n",
         {"CALSUM.CFG", "opus.log", "w.html"}},
    };
    // Completes the keyword row before the loop runs it. The switch names w.html while the
    // configuration names cfg.html, so only w.html may appear; the JSON file has no switch and
    // keeps its keyword's name, cfg.json.
    cases[2].arguments = {"--html", "w.html"};
    for (const Case& c : cases) {
        test::TempDir dir;
        test::writeFile(dir.file("opus.log"), kLog);
        if (!c.config.empty())
            test::writeFile(dir.file("CALSUM.CFG"), c.config);
        test::RunResult result = test::runBinary(c.arguments, dir.path);
        EXPECT_EQ(result.status, 0) << c.what << "\n" << result.console;
        EXPECT_EQ(test::listDirectory(dir.path), c.filesLeft) << c.what;
        // The extension selects the checks, so the log, the configuration and the text reports
        // pass through here with no look at their contents.
        for (const std::string& name : c.filesLeft) {
            const std::string text = test::readFile(dir.file(name));
            if (endsWith(name, ".json")) {
                EXPECT_TRUE(contains(text, "\"schema\": \"calsum-statistics/1\"")) << c.what;
                EXPECT_FALSE(contains(text, "\r\n")) << c.what;  // plain line ends
                // The progress line repeats the name as it was given, whether by switch or by
                // keyword.
                EXPECT_TRUE(contains(result.console, "Writing JSON: " + name + "\n")) << c.what;
            }
            if (endsWith(name, ".html")) {
                EXPECT_TRUE(contains(text, "<!DOCTYPE html>") || contains(text, "<!doctype html>"))
                    << c.what;
                EXPECT_TRUE(contains(result.console, "Writing web page: " + name + "\n")) << c.what;
            }
        }
    }
}

TEST(StatisticsFiles, ErrorsAndRefusals) {
    struct Case {
        Names arguments;
        // 5 goes with a faulty command line, 6 with a file that is refused, cannot be opened or
        // cannot be written.
        int status;
        // Only the end of the console text is compared, so output before the error message does
        // not matter. It also labels a failed status check, as these rows have no name of their
        // own.
        std::string consoleEnd;
    } cases[] = {
        {{"-U", "u.rpt", "-S", "s.rpt", "--json"},
         5,
         "Error on the command line:    --json\nCorrect usage: --json <file>\n\n"},
        {{"-U", "u.rpt", "-S", "s.rpt", "--html="},
         5,
         "Error on the command line:    --html\nCorrect usage: --html <file>\n\n"},
        {{"-U", "u.rpt", "-S", "s.rpt", "--json", "-x"},
         5,
         "Error on the command line:    --json\nCorrect usage: --json <file>\n\n"},
        // Without a configuration file four arguments are still needed.
        {{"--json", "w.json"}, 5, "Correct usage: -S <System report> -U <User report>\n"},
        {{"-U", "u.rpt", "-S", "s.rpt", "--json", "opus.log"},
         6,
         "The specified JSON file is the input logfile.\nFile specified:\nopus.log.\n\n"},
        {{"-U", "u.rpt", "-S", "s.rpt", "--json", "./u.rpt"},
         6,
         "The specified JSON file is the same file as the user report.\n"
         "File specified:\n./u.rpt.\n\n"},
        {{"-U", "u.rpt", "-S", "s.rpt", "--html", "s.rpt"},
         6,
         "The specified HTML file is the same file as the system report.\n"
         "File specified:\ns.rpt.\n\n"},
        {{"-U", "u.rpt", "-S", "s.rpt", "--json", "w.json", "--html", "w.json"},
         6,
         "The specified HTML file is the same file as the JSON file.\nFile "
         "specified:\nw.json.\n\n"},
        {{"-U", "u.rpt", "-S", "s.rpt", "--json", "missing/w.json"},
         6,
         "The specified JSON file cannot be opened.\nFile specified:\nmissing/w.json.\n\n"
         "Reason: No such file or directory.\n\n"},
        {{"-U", "u.rpt", "-S", "s.rpt", "--html", "/dev/full"},
         6,
         "The specified HTML file could not be written.\nFile specified:\n/dev/full.\n\n"
         "Reason: No space left on device.\n\n"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::writeFile(dir.file("opus.log"), kLog);
        test::RunResult result = test::runBinary(c.arguments, dir.path);
        EXPECT_EQ(result.status, c.status) << c.consoleEnd;
        EXPECT_TRUE(endsWith(result.console, c.consoleEnd)) << result.console;
        // Holds for the row that names the log as the JSON file too: the refusal has to come
        // before the log is opened for writing, or its contents would be lost.
        EXPECT_EQ(test::readFile(dir.file("opus.log")), kLog);
        // Matters most where --json and --html both name w.json: the JSON name is acceptable by
        // itself, yet the refusal of the page must leave no JSON file either.
        EXPECT_FALSE(test::fileExists(dir.file("w.json")));
    }
}

TEST(StatisticsFiles, QuietSilencesTheirProgressLines) {
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), kLog);
    test::RunResult result = test::runBinary(
        {"-U", "u.rpt", "--quiet", "--json", "w.json", "--html", "w.html"}, dir.path);
    EXPECT_EQ(result.status, 0);
    // Both captured streams must be empty, progress lines for the two files included.
    EXPECT_EQ(result.console, "");
    EXPECT_EQ(result.standardOutput, "");
    // "--json --quiet" is an error, and quiet.
    result = test::runBinary({"-U", "u.rpt", "-S", "s.rpt", "--json", "--quiet"}, dir.path);
    EXPECT_EQ(result.status, 5);
    // Equality, not just a matching end: nothing may come before the message. So --quiet is not
    // taken as the file name for --json, and it still silences the run although it follows the
    // faulty switch.
    EXPECT_EQ(result.console,
              "Error on the command line:    --json\nCorrect usage: --json <file>\n\n");
}

// The operator's texts (the title, the log's name as given) are UTF-8 when they are that,
// and otherwise code page 437; names from the log are always code page 437.
TEST(StatisticsFiles, GivenTextsAreUtf8WhenTheyAreThatAndLogTextsCodePage437) {
    // Literals are split after an escape because \x takes as many hex digits as follow: "\x9c"
    // joined to "bersicht" would swallow the b. The same goes for the A of "Ann Lee" further down.
    struct Case {
        // Raw bytes as passed to the program; the two fields after them are the same texts as
        // UTF-8, the form expected in both output files.
        std::string title, directory;
        std::string titleShown, logShown;
    } cases[] = {
        {"\xc3\x9c"
         "bersicht",
         "\xc3\xbc"
         "bung",
         "\xc3\x9c"
         "bersicht",
         "\xc3\xbc"
         "bung/opus.log"},
        // 0x9A and 0x81 are Ü and ü in code page 437; C3 alone is no UTF-8 (├).
        {"\x9a"
         "bersicht",
         "\x81"
         "bung\xc3",
         "\xc3\x9c"
         "bersicht",
         "\xc3\xbc"
         "bung\xe2\x94\x9c/opus.log"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        // Stops the test on failure, as the log is written into this directory.
        ASSERT_EQ(::mkdir(dir.file(c.directory).c_str(), 0755), 0);
        // A caller whose name holds the bytes of UTF-8 "é": code page 437's ├⌐.
        std::string log = kLog;
        // Logon and logoff get the same two bytes, so the caller's name still agrees between them.
        // Each position is searched afresh because the first insertion shifts the rest of the text
        // by two. Should the shared log lose either phrase, insert would throw on npos.
        log.insert(log.find("Ann Lee calling"), "\xc3\xa9");
        log.insert(log.find("Ann Lee off-line"), "\xc3\xa9");
        test::writeFile(dir.file(c.directory + "/opus.log"), log);
        // The log is named with its directory, but the outputs are relative to the working
        // directory, which is why they are read from the top of the temporary directory below.
        test::RunResult result = test::runBinary({"-L", c.directory + "/opus.log", "-T", c.title,
                                                  "--json", "w.json", "--html", "w.html"},
                                                 dir.path);
        ASSERT_EQ(result.status, 0) << result.console;
        const std::string json = test::readFile(dir.file("w.json"));
        const std::string page = test::readFile(dir.file("w.html"));
        EXPECT_TRUE(contains(json, "\"title\": \"" + c.titleShown + "\"")) << json;
        EXPECT_TRUE(contains(json, "\"log\": \"" + c.logShown + "\"")) << json;
        // Bytes C3 A9 would be é in a title. Coming from the log they are read one at a time, C3
        // as ├ (E2 94 9C) and A9 as ⌐ (E2 8C 90), even though together they are valid UTF-8.
        EXPECT_TRUE(contains(json,
                             "\"name\": \"\xe2\x94\x9c\xe2\x8c\x90"
                             "Ann Lee\""));
        EXPECT_TRUE(contains(page, "<h1>" + c.titleShown + "</h1>"));
        EXPECT_TRUE(contains(page, " from the log " + c.logShown));
        EXPECT_TRUE(contains(page,
                             "\xe2\x94\x9c\xe2\x8c\x90"
                             "Ann Lee"));
    }
}

}  // namespace
}  // namespace calsum
