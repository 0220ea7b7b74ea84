/*
 * Feeds small configuration texts to readConfigFile and checks the settings, both output texts and
 * the end status it leaves. Tests with file content go through readConfigText, which writes the
 * file and passes its path to readConfig; the missing-file and name-lookup tests call readConfig
 * directly. A fresh store is made for each read, so no case sees settings left by an earlier one.
 * The table tests build the expected settings from a default ReportSettings and compare whole
 * descriptions, so a setting that changes unexpectedly fails as well.
 */
#include "settings/config_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "settings/settings_expectations.h"
#include "support/gcc12_restrict.h"
#include "support/test_support.h"

namespace calsum {
namespace {

// What one read leaves behind. An empty end means the run may go on; otherwise it holds the exit
// status.
struct ConfigRun {
    RunEnd end;
    ReportSettings settings;
    std::string console;
    std::string standardOutput;
};

// The path travels inside the settings, since readConfigFile takes just the store and the console.
// The file need not exist: the missing-file test relies on that.
ConfigRun readConfig(const std::string& path) {
    auto store = test::makeStore();
    Console console = memoryConsole();
    store->settings.configFileName = path;
    ConfigRun run;
    run.end = readConfigFile(*store, console);
    // Flushed before the two texts are copied out, so that pending output is part of the
    // comparison.
    flushConsole(console);
    run.settings = store->settings;
    run.console = console.consoleText;
    run.standardOutput = console.standardOutputText;
    return run;
}

// The file name is the same each time, so a table loop that shares one directory depends on
// writeFile replacing the earlier text.
ConfigRun readConfigText(const test::TempDir& dir, const std::string& text) {
    test::writeFile(dir.file("CALSUM.CFG"), text);
    return readConfig(dir.file("CALSUM.CFG"));
}

// Each case names just its differences from the common expectation built in the loop below. The
// netmail minutes are taken off a 24-hour day: 60 gives 24 - 60/60 = 23 hours and 90 gives 22.5.
// For 20 minutes the result has no exact float, so the expected value is computed in double and
// then narrowed, to round to the same float.
TEST(ConfigFile, KeywordLinesSetTheirSettings) {
    struct Case {
        std::string lines;
        // A std::function rather than a plain function pointer, because some of the lambdas
        // capture graphic.
        std::function<void(ReportSettings&)> expect;
    };
    const GraphChars graphic = graphicGraphChars();
    // The sort lines go by word position: filler, key, direction. In "sortuser 3 A" the 3 is
    // therefore the filler and A the key; A is not a valid key, so the key stays and the missing
    // direction gives -1. User keys are taken up to 7 and file keys up to 2; the cases with 8, 0
    // and 5 leave the key as it was. An "A" expects no direction change because ascending is the
    // default.
    const Case cases[] = {
        // Keywords in any case; a tab is a blank; unknown first words are ignored.
        {"GRAPH\n", [&](ReportSettings& s) { s.graphChars = graphic; }},
        {"Graph extra words\n", [&](ReportSettings& s) { s.graphChars = graphic; }},
        {"\tgraph\n", [&](ReportSettings& s) { s.graphChars = graphic; }},
        {"user\tuser2.rpt\nlog opus.log\t\n",
         [](ReportSettings& s) {
             s.outputs[OutputKind::userReport].name = "user2.rpt";
             // The same name is expected when no log line is present, so what this half shows is
             // that the tab after the name does not become part of it.
             s.logFileName = "opus.log";
         }},
        {"sortuser\tby\t3\tA\n", [](ReportSettings& s) { s.userSortKey = 3; }},
        {"; graph\n# paths\n\n    \ngraphs\n", [](ReportSettings&) {}},
        {"  paths\n", [](ReportSettings& s) { s.keepPathNames = true; }},
        {"netmail 60\n", [](ReportSettings& s) { s.hoursPerDay = 23.0f; }},
        {"netmail 0\n", [](ReportSettings& s) { s.hoursPerDay = 24.0f; }},
        {"netmail   90 minutes\n", [](ReportSettings& s) { s.hoursPerDay = 22.5f; }},
        {"netmail 20\n",
         [](ReportSettings& s) { s.hoursPerDay = static_cast<float>(24.0 - 20.0 / 60.0); }},
        {"calls 12.5\n", [](ReportSettings& s) { s.callsPerHour = 12.5f; }},
        {"calls\t60\t\n", [](ReportSettings& s) { s.callsPerHour = 60.0f; }},
        {"bbs More.Bbs\n",
         [](ReportSettings& s) {
             // One bbs line changes three settings together: the mode, the page length and the
             // follow-on file.
             s.bulletinMode = true;
             s.linesPerPage = 21;
             s.followOnFile = "More.Bbs";
         }},
        {"BBS\n",
         [](ReportSettings& s) {
             s.bulletinMode = true;
             s.linesPerPage = 21;
             // Without a file name the setting becomes a single space, not an empty string; a
             // title line without text does the same.
             s.followOnFile = " ";
         }},
        {"log C:\\OPUS\\Opus.Log trailing\n",
         [](ReportSettings& s) { s.logFileName = "C:\\OPUS\\Opus.Log"; }},
        {"log first.log\nlog second.log\n",
         [](ReportSettings& s) { s.logFileName = "second.log"; }},
        {"user Week.Rpt\n",
         [](ReportSettings& s) { s.outputs[OutputKind::userReport].name = "Week.Rpt"; }},
        {"system Board.Rpt\n",
         [](ReportSettings& s) { s.outputs[OutputKind::systemReport].name = "Board.Rpt"; }},
        {"JSON Week.Json trailing\n",
         [](ReportSettings& s) { s.outputs[OutputKind::json].name = "Week.Json"; }},
        {"html first.html\nhtml Board.Html\n",
         [](ReportSettings& s) { s.outputs[OutputKind::webPage].name = "Board.Html"; }},
        {"json\nhtml\n", [](ReportSettings&) {}},
        // The title is the rest of the line after the keyword's one blank.
        {"title My  Board  \n", [](ReportSettings& s) { s.reportTitle = "My  Board  "; }},
        {"title   Indented\n", [](ReportSettings& s) { s.reportTitle = "  Indented"; }},
        {"title X\n", [](ReportSettings& s) { s.reportTitle = " "; }},
        {"title\n", [](ReportSettings& s) { s.reportTitle = " "; }},
        {"title Board\r\n", [](ReportSettings& s) { s.reportTitle = "Board"; }},
        {"title\tBoard\n", [](ReportSettings& s) { s.reportTitle = "Board"; }},
        {"title\t\tBoard\n", [](ReportSettings& s) { s.reportTitle = "\tBoard"; }},
        // The first word is filler; only an exact "A" sorts ascending.
        {"sortuser by 3 D\n",
         [](ReportSettings& s) {
             s.userSortKey = 3;
             s.userSortDirection = -1;
         }},
        {"sortuser by 7 A\n", [](ReportSettings& s) { s.userSortKey = 7; }},
        {"sortuser by 7 a\n",
         [](ReportSettings& s) {
             s.userSortKey = 7;
             s.userSortDirection = -1;
         }},
        {"sortuser 3 A\n", [](ReportSettings& s) { s.userSortDirection = -1; }},
        {"sortuser by 8 A\nfilesort by 0 A\n", [](ReportSettings&) {}},
        // The line end after the key stays in the key word: the direction is missing.
        {"sortuser by 4\n",
         [](ReportSettings& s) {
             s.userSortKey = 4;
             // A missing direction is not an "A", so it counts as descending.
             s.userSortDirection = -1;
         }},
        {"sortuser\n", [](ReportSettings& s) { s.userSortDirection = -1; }},
        {"filesort by 5 A\n", [](ReportSettings&) {}},
        {"FileSort by 2 D\n",
         [](ReportSettings& s) {
             s.fileSortKey = 2;
             s.fileSortDirection = -1;
         }},
        // Lines of more than 94 characters are read in pieces, each a line of its own.
        {"title " + std::string(88, 'a') + "graph\n",
         [&](ReportSettings& s) {
             // "title " has 6 characters and the 88 letters bring the piece to 94, so "graph"
             // starts the next piece and works as a keyword.
             s.reportTitle = std::string(88, 'a');
             s.graphChars = graphic;
         }},
        {"log " + std::string(90, 'b') + "user piece.rpt\n",
         [](ReportSettings& s) {
             // Here 4 + 90 = 94 characters fill the first piece, and "user piece.rpt" is read as a
             // line of its own.
             s.logFileName = std::string(90, 'b');
             s.outputs[OutputKind::userReport].name = "piece.rpt";
         }},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // A report line keeps the run going; the cases that set it override it.
        ConfigRun run = readConfigText(dir, "system s.rpt\n" + c.lines);
        ReportSettings expected;
        // The description includes the path, which differs from run to run with the temporary
        // directory.
        expected.configFileName = dir.file("CALSUM.CFG");
        expected.outputs[OutputKind::systemReport].name = "s.rpt";
        // A file read to its end without a log line gives this name; a read that fails or stops at
        // an error leaves the default alone.
        expected.logFileName = "opus.log";
        // Applied last, so that a case can replace the values set just above.
        c.expect(expected);
        EXPECT_FALSE(run.end.has_value());
        EXPECT_EQ(test::describe(run.settings), test::describe(expected));
        EXPECT_EQ(run.console, "");
        EXPECT_EQ(run.standardOutput, "");
    }
}

TEST(ConfigFile, OneOutputLineIsEnough) {
    // A report line counts even without a name; a JSON or HTML line needs one.
    test::TempDir dir;
    for (const char* text :
         {"user u.rpt\n", "system\n", "USER\n", "json w.json\n", "Html w.html\n"}) {
        ConfigRun run = readConfigText(dir, text);
        EXPECT_FALSE(run.end.has_value()) << text;
        EXPECT_EQ(run.settings.logFileName, "opus.log");
    }
}

// An empty file is not treated like a missing one: it ends the run, while a missing file lets the
// run go on with the command line. A commented-out user line and nameless json and html lines do
// not count as outputs.
TEST(ConfigFile, WithoutAReportLineTheRunEndsWithStatus7) {
    test::TempDir dir;
    for (const char* text : {"title Weekly\ngraph\n", "", "; user u.rpt\n", "json\nhtml \n"}) {
        ConfigRun run = readConfigText(dir, text);
        EXPECT_EQ(run.end, RunEnd(7)) << text;
        EXPECT_EQ(run.console,
                  "\nYou did not specify both a USER and SYSTEM file name\n"
                  "Both file names must be specified. See sample CFG file\n");
        EXPECT_EQ(run.standardOutput, "");
    }
}

TEST(ConfigFile, AMinutesValueItCannotTakeEndsTheRunAtItsLine) {
    struct Case {
        std::string text;
        std::string error;  // the line as shown, and the usage
    };
    const std::string calls =
        "Correct usage: calls <minutes of each hour the board can be in use, 1 to 99999>\n\n";
    const std::string netmail =
        "Correct usage: netmail <minutes a day the board is not available, 0 to 1439>\n\n";
    const Case cases[] = {
        // The first such line ends the run, before the missing report is noticed.
        {"graph\ncalls 4x\nnetmail abc\n", "line 2: calls 4x\n" + calls},
        {"user u.rpt\r\n\r\ncalls\r\n", "line 3: calls\n" + calls},
        {"calls 0.99999999999999999999\n", "line 1: calls 0.99999999999999999999\n" + calls},
        {"CALLS 100000\n", "line 1: CALLS 100000\n" + calls},
        {"netmail\t-30\n", "line 1: netmail?-30\n" + netmail},
        {"netmail 1440\n", "line 1: netmail 1440\n" + netmail},
        // A piece of a long line is counted on the line it begins on.
        {"title " + std::string(88, 'a') + "netmail\nnetmail 1e3 \x1b[2J\n",
         "line 1: netmail\n" + netmail},
        {"title " + std::string(100, 'a') + "\nnetmail 1e3 \x1b[2J\n",
         "line 2: netmail 1e3 ?[2J\n" + netmail},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ConfigRun run = readConfigText(dir, c.text);
        // Lines before the bad one must leave no trace either: in the first case "graph" is valid,
        // yet the graph characters are expected at their default.
        ReportSettings untouched;
        untouched.configFileName = dir.file("CALSUM.CFG");
        EXPECT_EQ(run.end, RunEnd(7));
        EXPECT_EQ(run.console, "Error in the configuration file, " + c.error);
        EXPECT_EQ(run.standardOutput, "");
        EXPECT_EQ(test::describe(run.settings), test::describe(untouched));
    }
}

// A directory under the requested name counts as missing too, just like a file that cannot be
// read.
TEST(ConfigFile, MissingFileSwitchesToCommandLineOnly) {
    test::TempDir dir;
    ::mkdir(dir.file("folder.cfg").c_str(), 0700);
    // Reading /proc/self/mem fails after it opened: an unreadable file counts as missing.
    for (const std::string& name :
         {dir.file("none.cfg"), dir.file("folder.cfg"), std::string("/proc/self/mem")}) {
        ConfigRun run = readConfig(name);
        ReportSettings expected;
        expected.configFileName = name;
        expected.commandLineOnly = 1;  // and nothing else changes, not even the log name
        EXPECT_FALSE(run.end.has_value());
        EXPECT_EQ(test::describe(run.settings), test::describe(expected));
        // This notice goes to standard output and the run continues, while the errors that end the
        // run go to the console text.
        EXPECT_EQ(run.standardOutput, "\n\nUnable to open " + name +
                                          " configuration file\n"
                                          "Proceeding with command line arguments only.\n");
        EXPECT_EQ(run.console, "");
    }
}

TEST(ConfigFile, NameIsFoundIgnoringCase) {
    test::TempDir dir;
    test::writeFile(dir.file("calsum.cfg"), "user lower.rpt\n");
    ConfigRun run = readConfig(dir.file("CALSUM.CFG"));
    EXPECT_FALSE(run.end.has_value());
    EXPECT_EQ(run.settings.outputs[OutputKind::userReport].name, "lower.rpt");
    // The value -1 shows that the file was found; a missing file would have set 1.
    EXPECT_EQ(run.settings.commandLineOnly, -1);
}

TEST(ConfigFile, DosEndOfFileByteEndsTheFile) {
    test::TempDir dir;
    // The escape \x1a ends before the "l" because that is no hex digit; a following digit or a
    // letter from a to f would be drawn into it. If the byte did not end the file, the log name
    // would not be plain "a.log".
    ConfigRun run = readConfigText(dir, "user u.rpt\r\nlog a.log\x1alog b.log\r\n");
    EXPECT_EQ(run.settings.logFileName, "a.log");
    EXPECT_EQ(run.settings.outputs[OutputKind::userReport].name, "u.rpt");
}

}  // namespace
}  // namespace calsum
