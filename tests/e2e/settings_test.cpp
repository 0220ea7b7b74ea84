// The settings screens and exit statuses as the built program shows them. stderr is a
// pipe here, so the console carries no colour codes and no screen clearing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "settings/settings_expectations.h"
#include "support/test_support.h"

namespace calsum {
namespace {

// The heading is what tells this screen from the usage screen, which a run without arguments shows
// by itself before it goes on.
const std::string kHelpScreen = test::kHelpHeading + test::kUsageScreen;
// Holds the default name. A missing file named with -C is reported under the name given, so those
// tests spell the text out.
const std::string kMissingConfig =
    "\n\nUnable to open CALSUM.CFG configuration file\n"
    "Proceeding with command line arguments only.\n";
// Goes with status 5, when there is no configuration file; the next text goes with status 7, when
// there is one but it names no report.
const std::string kNoReportFiles =
    "\n\nWhen not using a configuration file, you must include\n"
    "the name of at least one report file. You did not specify\n"
    "any report files.\n"
    "Correct usage: -S <System report> -U <User report>\n";
const std::string kNoReportLine =
    "\nYou did not specify both a USER and SYSTEM file name\n"
    "Both file names must be specified. See sample CFG file\n";
// The argument is part of the text, so this fits only command lines whose fault is "-x".
const std::string kOtherProblem =
    "Unknown problem in the command line\nArgument: -x\nCalsum -? for more information\n\n";

// Several ways lead here: asking for help, -C in either case without a usable value, and too many
// arguments. Twenty-five is the first count that is too many, as the next test shows.
TEST(SettingsRun, HelpScreenEndsWithStatus8) {
    const std::vector<std::vector<std::string>> commandLines = {
        {"?"}, {"-?", "-U", "u.rpt"}, {"-c"}, {"-C", ""}, std::vector<std::string>(25, "-P")};
    for (const auto& arguments : commandLines) {
        test::TempDir dir;
        test::RunResult result = test::runBinary(arguments, dir.path);
        // The count is shown because the last case repeats one switch, and its first argument
        // alone would say little.
        EXPECT_EQ(result.status, 8) << arguments[0] << " of " << arguments.size();
        EXPECT_EQ(result.console, kHelpScreen);
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_EQ(test::listDirectory(dir.path), std::vector<std::string>{});
    }
}

// The fault is placed at the twenty-fourth and last position. Status 5 and not 8 proves both that
// this many are accepted and that the last one is really read.
TEST(SettingsRun, TwentyFourArgumentsAreInterpreted) {
    test::TempDir dir;
    std::vector<std::string> arguments(23, "-P");
    arguments.push_back("-x");
    test::RunResult result = test::runBinary(arguments, dir.path);
    EXPECT_EQ(result.status, 5);
    EXPECT_EQ(result.console, kOtherProblem);
    // Ends without the "Cmdline = 1" line that the next test expects: the bad switch stops the run
    // before it looks for a report name.
    EXPECT_EQ(result.standardOutput, kMissingConfig);
}

TEST(SettingsRun, WithoutArgumentsOrConfigurationNoReportIsNamed) {
    test::TempDir dir;
    test::RunResult result = test::runBinary({}, dir.path);
    EXPECT_EQ(result.status, 5);
    // Without arguments the usage screen comes first and the error follows it.
    EXPECT_EQ(result.console, test::kUsageScreen + kNoReportFiles);
    EXPECT_EQ(result.standardOutput, kMissingConfig + "Cmdline = 1\n");
}

TEST(SettingsRun, ConfigurationWithoutReportLineEndsWithStatus7) {
    test::TempDir dir;
    // Valid lines, so the only thing wrong is that neither report is named.
    test::writeFile(dir.file("CALSUM.CFG"), "title Weekly\r\ngraph\r\n");
    test::RunResult result = test::runBinary({}, dir.path);
    EXPECT_EQ(result.status, 7);
    EXPECT_EQ(result.console, test::kUsageScreen + kNoReportLine);
    EXPECT_EQ(result.standardOutput, "");

    // Switches cannot stand in for the missing line: the file is judged first.
    result = test::runBinary({"-U", "u.rpt", "-S", "s.rpt"}, dir.path);
    EXPECT_EQ(result.status, 7);
    // The usage screen is gone because there are arguments; the error is the same.
    EXPECT_EQ(result.console, kNoReportLine);
    EXPECT_EQ(test::listDirectory(dir.path), std::vector<std::string>{"CALSUM.CFG"});
}

// Two faults are given and only the first is reported: -T finds another switch where its title
// should be, and the unknown -x after it is never mentioned.
TEST(SettingsRun, CommandLineErrorWritesNothing) {
    test::TempDir dir;
    // The name is in small letters, and the empty standard output below shows that it was found
    // all the same.
    test::writeFile(dir.file("calsum.cfg"), "user u.rpt\nsystem s.rpt\n");
    test::writeFile(dir.file("opus.log"), "");
    test::RunResult result = test::runBinary({"-G", "-T", "-x"}, dir.path);
    EXPECT_EQ(result.status, 5);
    EXPECT_EQ(result.console,
              "Error on the command line:    -T\nCorrect usage: -T <Report title>\n\n");
    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(test::listDirectory(dir.path), (std::vector<std::string>{"calsum.cfg", "opus.log"}));
}

TEST(SettingsRun, NamedConfigurationMissingLeavesTheCommandLineToDecide) {
    test::TempDir dir;
    // The four switch arguments after the named file are enough to go on without a configuration.
    test::RunResult result =
        test::runBinary({"-C", "Other.Cfg", "-U", "u.rpt", "-S", "s.rpt"}, dir.path);
    // The settings pass; the default log is then missing.
    EXPECT_EQ(result.status, 6);
    // The name is repeated as typed, capitals included.
    EXPECT_EQ(result.standardOutput,
              "\n\nUnable to open Other.Cfg configuration file\n"
              "Proceeding with command line arguments only.\n");
    EXPECT_EQ(result.console,
              "There seems to be an error trying open the input logfile for reading\n"
              "File specified:\nopus.log.\n\nReason: No such file or directory (in " +
                  dir.path + ").\n\n");
}

// The configuration file is looked for in the first argument that is not a long option. In the
// last case "--color=never" carries its value in the same word, so nothing after it is skipped and
// "-?" still brings up the help.
TEST(SettingsRun, LongOptionsBeforeTheFirstArgumentAreSkipped) {
    const std::string board = "log opus.log\nuser u.rpt\nsystem s.rpt\n";
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        int status;
        std::string standardOutput;
        // What must be there after the run, inputs included, except opus.log, which the loop adds.
        // For the cases that stop early only board.cfg remains.
        std::vector<std::string> files;
    } cases[] = {
        {"--quiet -C", {"--quiet", "-C", "board.cfg"}, 0, "", {"board.cfg", "s.rpt", "u.rpt"}},
        // The value after --html is skipped with it.
        {"--html FILE -C",
         {"--quiet", "--html", "week.html", "-c", "board.cfg"},
         0,
         "",
         {"board.cfg", "s.rpt", "u.rpt", "week.html"}},
        // A missing file named with -C is said even when quiet; the three arguments are
        // then too few without a configuration file.
        {"--quiet -C missing",
         {"--quiet", "-C", "board.cfgx"},
         5,
         "\n\nUnable to open board.cfgx configuration file\n"
         "Proceeding with command line arguments only.\nCmdline = 1\n",
         {"board.cfg"}},
        {"--color -?", {"--color=never", "--quiet", "-?"}, 8, "", {"board.cfg"}},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::writeFile(dir.file("board.cfg"), board);
        // A log with a caller, since the cases that succeed have to get as far as writing their
        // reports.
        test::writeFile(dir.file("opus.log"), test::kOneCallerLog);
        test::RunResult result = test::runBinary(c.arguments, dir.path);
        // The console is not compared in this test, so it is shown with a wrong status to tell why
        // the run ended.
        EXPECT_EQ(result.status, c.status) << c.what << "\n" << result.console;
        EXPECT_EQ(result.standardOutput, c.standardOutput) << c.what;
        // A copy, as the case is const and the list needs another name and sorting.
        std::vector<std::string> files = c.files;
        files.push_back("opus.log");
        std::sort(files.begin(), files.end());
        EXPECT_EQ(test::listDirectory(dir.path), files) << c.what;
    }
}

// The opening screen shows the settings the run went ahead with.
std::string openingScreen(const std::string& title, const std::string& log,
                          const std::string& userReport, const std::string& systemReport) {
    // Report names are set flush right in 27 columns: "User.Rpt" has 8 letters and gets 19 blanks.
    // A name longer than 27 must not be passed, because the unsigned subtraction would wrap round
    // to a huge count.
    return "Report for:\n" + title + "\n\nProcessing " + log +
           "\n\nReport(s) will be written to:\n" + std::string(27 - userReport.size(), ' ') +
           userReport + "\n" + std::string(27 - systemReport.size(), ' ') + systemReport +
           "\n\nWorking on line:\n";
}

// The file name and the LOG keyword are written in mixed case and capitals, and the lines end in
// CR LF. None of this may matter, while the names and the two blanks in the title must come
// through unchanged.
TEST(SettingsRun, RunsFromTheConfigurationFileAlone) {
    test::TempDir dir;
    test::writeFile(dir.file("Calsum.Cfg"),
                    "; weekly run\r\nLOG board.log\r\nuser User.Rpt\r\nsystem sys.rpt\r\n"
                    "title Weekly  Summary\r\n");
    test::writeFile(dir.file("board.log"), "");  // no caller: the run stops after reading
    test::RunResult result = test::runBinary({}, dir.path);
    EXPECT_EQ(result.status, 10);
    // Should the console be shorter than the usage screen, substr returns what there is and the
    // comparison fails without an exception.
    EXPECT_EQ(result.console.substr(0, test::kUsageScreen.size()), test::kUsageScreen);
    // Searched for and not compared whole, so that what the run shows around this screen is left
    // open.
    EXPECT_NE(
        result.console.find(openingScreen("Weekly  Summary", "board.log", "User.Rpt", "sys.rpt")),
        std::string::npos)
        << result.console;
    // Without a caller no report is made.
    EXPECT_EQ(test::listDirectory(dir.path), (std::vector<std::string>{"Calsum.Cfg", "board.log"}));
}

// Each line of the file is overridden by a switch, and the switches themselves vary: "-u" is a
// small letter and "/S" has a slash for its dash.
TEST(SettingsRun, SwitchesOverrideTheConfigurationFile) {
    test::TempDir dir;
    test::writeFile(dir.file("CALSUM.CFG"),
                    "log board.log\nuser u.rpt\nsystem s.rpt\ntitle From the file\n");
    // board.log is not created. Status 10, an empty log, and not 6, a missing one, therefore
    // proves that the switch decided which log was opened.
    test::writeFile(dir.file("week.log"), "");
    test::RunResult result = test::runBinary(
        {"-L", dir.file("week.log"), "-T", "From the switch", "-u", "nul", "/S", "W.RPT"},
        dir.path);
    EXPECT_EQ(result.status, 10);
    // Written out because openingScreen expects two reports, and "nul" has removed the user report
    // here. The 22 blanks are the same 27 columns less the 5 letters of "W.RPT".
    EXPECT_NE(result.console.find("Report for:\nFrom the switch\n\nProcessing " +
                                  dir.file("week.log") + "\n\nReport(s) will be written to:\n" +
                                  std::string(22, ' ') + "W.RPT\n\nWorking on line:\n"),
              std::string::npos)
        << result.console;
    EXPECT_EQ(test::listDirectory(dir.path), (std::vector<std::string>{"CALSUM.CFG", "week.log"}));
}

// Ties the sample file to the names it is meant to give: a change to its title, log or report
// lines has to be repeated here.
TEST(SettingsRun, SampleConfigurationNamesTheExampleFiles) {
    test::TempDir dir;
    test::writeFile(dir.file("CALSUM.CFG"),
                    test::readFile(CALSUM_SOURCE_DIR "/examples/CALSUM.CFG"));
    // Empty on purpose: the run shows its opening screen and then stops with status 10, which is
    // as far as this test needs it to go.
    test::writeFile(dir.file("opus.log"), "");
    test::RunResult result = test::runBinary({}, dir.path);
    EXPECT_EQ(result.status, 10);
    EXPECT_NE(result.console.find(openingScreen("The Example Opus Board -- one week of calls",
                                                "opus.log", "user.rpt", "system.rpt")),
              std::string::npos)
        << result.console;
}

}  // namespace
}  // namespace calsum
