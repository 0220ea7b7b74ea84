// The configuration file is read first and the switches override it, as the run does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/command_line.h"
#include "settings/config_file.h"
#include "settings/settings_expectations.h"
#include "support/gcc12_restrict.h"
#include "support/test_support.h"

namespace calsum {
namespace {

// Keep these lines in step with fullConfigSettings, which spells out the settings they produce.
const char* const kFullConfig =
    "log cfg.log\n"
    "user cfg-user.rpt\n"
    "system cfg-system.rpt\n"
    "title From the file\n"
    "netmail 60\n"
    "calls 30\n"
    "sortuser by 2 A\n"
    "filesort by 2 A\n"
    "bbs cfg.bbs\n";

// The end status comes from whichever step stopped the run, the file or the switches.
struct Outcome {
    RunEnd end;
    ReportSettings settings;
    std::string console;
};

// Arguments are taken by value because the program name is put in front of them. The directory is
// removed on return, so the path left in configFileName no longer leads to a file.
Outcome readThenParse(const std::string& configText, std::vector<std::string> arguments) {
    test::TempDir dir;
    test::writeFile(dir.file("CALSUM.CFG"), configText);
    auto store = test::makeStore();
    Console console = memoryConsole();
    store->settings.configFileName = dir.file("CALSUM.CFG");
    Outcome outcome;
    outcome.end = readConfigFile(*store, console);
    arguments.insert(arguments.begin(), "calsum");
    // A file that ends the run keeps the switches from being parsed, so its status is not
    // overwritten.
    if (!outcome.end)
        outcome.end = parseCommandLine(*store, console, arguments);
    flushConsole(console);
    outcome.settings = store->settings;
    outcome.console = console.consoleText;
    return outcome;
}

// The settings after kFullConfig alone, without the path. The sort directions are not set here
// because "A" is the default.
ReportSettings fullConfigSettings() {
    ReportSettings s;
    s.logFileName = "cfg.log";
    s.outputs[OutputKind::userReport].name = "cfg-user.rpt";
    s.outputs[OutputKind::systemReport].name = "cfg-system.rpt";
    s.reportTitle = "From the file";
    s.hoursPerDay = 23.0f;
    s.callsPerHour = 30.0f;
    s.userSortKey = 2;
    s.fileSortKey = 2;
    s.bulletinMode = true;
    s.linesPerPage = 21;
    s.followOnFile = "cfg.bbs";
    return s;
}

TEST(Precedence, SwitchesOverrideTheFileAndLeaveTheRestAlone) {
    Outcome outcome =
        readThenParse(kFullConfig, {"-L", "cli.log", "-S", "cli-system.rpt", "-T",
                                    "From the switch", "-N", "90", "-Us", "6", "D", "-B"});
    ReportSettings expected = fullConfigSettings();
    // The temporary path is not known in advance, so it is copied from the result; this test
    // therefore does not check that field.
    expected.configFileName = outcome.settings.configFileName;
    expected.logFileName = "cli.log";
    expected.outputs[OutputKind::systemReport].name = "cli-system.rpt";
    expected.reportTitle = "From the switch";
    // The 90 minutes are taken off the full day, 24 - 1.5 = 22.5, and not off the 23 hours left by
    // the file.
    expected.hoursPerDay = 22.5f;
    expected.userSortKey = 6;
    expected.userSortDirection = -1;
    // A -B without a name replaces the file's cfg.bbs by a space, while bulletin mode and the page
    // length stay as they were.
    expected.followOnFile = " ";
    EXPECT_FALSE(outcome.end.has_value());
    EXPECT_EQ(test::describe(outcome.settings), test::describe(expected));
}

TEST(Precedence, NulAndSortSwitchesUseTheNamesFromTheFile) {
    Outcome outcome = readThenParse("user week.rpt\n", {"-U", "nul", "-Us", "3", "A"});
    EXPECT_FALSE(outcome.end.has_value());
    // Naming nul switches the report off by a flag and keeps the name from the file.
    EXPECT_TRUE(outcome.settings.outputs[OutputKind::userReport].off);
    EXPECT_EQ(outcome.settings.outputs[OutputKind::userReport].name, "week.rpt");
    EXPECT_EQ(outcome.settings.userSortKey, 3);

    // The file named only the user report, so the system report still needs its name.
    outcome = readThenParse("user week.rpt\n", {"-Ss", "2", "A"});
    // Status 5 comes from the switches; a file without a report line would have ended the run with
    // 7.
    EXPECT_EQ(outcome.end, RunEnd(5));
    EXPECT_EQ(outcome.console,
              "Error on the command line:    -S\n"
              "Correct usages: -S <name of system report>\n"
              "                -Ss <1 or 2> <A or D sorting order>\n\n");
}

}  // namespace
}  // namespace calsum
