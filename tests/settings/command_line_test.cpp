/*
 * Checks what parseCommandLine() makes of the arguments: the settings it leaves, or the error
 * screen and status it ends with. parse() sets up a new store, applies what a configuration file
 * would have left, runs the parser and gathers the results in a ParseRun. Good command lines are
 * compared with a whole set of expected settings, so a switch that changes something else fails
 * too. Bad ones are compared by status, console text and standard output. No state passes from one
 * case to the next.
 */
#include "settings/command_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "settings/settings_expectations.h"
#include "support/gcc12_restrict.h"
#include "support/test_support.h"

namespace calsum {
namespace {

using SettingsChange = std::function<void(ReportSettings&)>;

// `end` is empty when the program is to go on and holds the exit status when it is to stop.
struct ParseRun {
    RunEnd end;
    ReportSettings settings;
    std::string console;
    std::string standardOutput;
};

// settingsBefore stands for what the configuration file left.
ParseRun parse(std::vector<std::string> arguments, const SettingsChange& settingsBefore) {
    auto store = test::makeStore();
    Console console = memoryConsole();
    // This has to come before parsing, because the parser's checks depend on it: whether report
    // names are known decides if "-Us" and "-Ss" are accepted.
    settingsBefore(store->settings);
    // The program's name takes the first position, as in argv. The vector is a copy, so the
    // caller's case is left as it was.
    arguments.insert(arguments.begin(), "calsum");
    ParseRun run;
    run.end = parseCommandLine(*store, console, arguments);
    flushConsole(console);
    run.settings = store->settings;
    run.console = console.consoleText;
    run.standardOutput = console.standardOutputText;
    return run;
}

// The brackets make empty arguments visible in a failure message: "-B" with an empty one shows as
// "[-B] [] ".
std::string joined(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& a : arguments) text += "[" + a + "] ";
    return text;
}

const SettingsChange kFileRead = [](ReportSettings&) {};
// Needed by the sort switches, which end with an error when no name is known for their report.
const SettingsChange kFileNamedReports = [](ReportSettings& s) {
    s.outputs[OutputKind::userReport].name = "cfg-user.rpt";
    s.outputs[OutputKind::systemReport].name = "cfg-system.rpt";
};
// Marks a run without a configuration file, where the command line itself has to name a report.
const SettingsChange kNoFile = [](ReportSettings& s) { s.commandLineOnly = 1; };

TEST(CommandLine, SwitchesSetTheirSettings) {
    struct Case {
        std::vector<std::string> arguments;
        SettingsChange before;
        SettingsChange expect;
    };
    // Captured by reference in one of the cases below, so it has to be declared before them and
    // live as long.
    const GraphChars graphic = graphicGraphChars();
    const Case cases[] = {
        // An absolute path after a switch stays a path.
        {{"-L", "/var/log/opus.log"},
         kFileRead,
         [](ReportSettings& s) { s.logFileName = "/var/log/opus.log"; }},
        {{"/l", "a.log", "-Lxyz", "b.log"},
         kFileRead,
         [](ReportSettings& s) { s.logFileName = "b.log"; }},
        // Report names are kept as given; "nul" in any case switches a report off.
        {{"-U", "USER.RPT", "-s", "Sys.Rpt"},
         kFileRead,
         [](ReportSettings& s) {
             s.outputs[OutputKind::userReport].name = "USER.RPT";
             s.outputs[OutputKind::systemReport].name = "Sys.Rpt";
         }},
        {{"-U", "NUL", "-S", "nul"},
         kFileNamedReports,
         [](ReportSettings& s) {
             s.outputs[OutputKind::userReport].off = true;
             s.outputs[OutputKind::systemReport].off = true;
         }},
        {{"-Unames", "names.rpt"},
         kFileRead,
         [](ReportSettings& s) { s.outputs[OutputKind::userReport].name = "names.rpt"; }},
        {{"-Us", "9", "D"},
         kFileNamedReports,
         [](ReportSettings& s) {
             // 9 is outside 1 to 7 and the key comes out as 1, without an error. 'D' makes the
             // direction -1.
             s.userSortKey = 1;
             s.userSortDirection = -1;
         }},
        {{"-Us", "7", "A", "-Ss", "2", "A"},
         kFileNamedReports,
         [](ReportSettings& s) {
             // The two directions are not mentioned because 'A' leaves them at what new settings
             // hold.
             s.userSortKey = 7;
             s.fileSortKey = 2;
         }},
        {{"-Ss", "5", "D", "-Us", " 3"},
         kFileNamedReports,
         [](ReportSettings& s) {
             // 5 is no sort key for files, so that key stays as it was, but the direction after it
             // still counts.
             s.fileSortDirection = -1;
             // The blank before the 3 is accepted here. As no direction follows, the sort is
             // descending.
             s.userSortKey = 3;
             s.userSortDirection = -1;
         }},
        {{"-Us", "0", "a"}, kFileNamedReports, [](ReportSettings& s) { s.userSortDirection = -1; }},
        {{"-g", "/P"},
         kFileRead,
         [&](ReportSettings& s) {
             s.graphChars = graphic;
             s.keepPathNames = true;
         }},
        {{"-T", "Weekly Report for The Board"},
         kFileRead,
         [](ReportSettings& s) { s.reportTitle = "Weekly Report for The Board"; }},
        {{"-T", std::string(300, 't')},
         kFileRead,
         [](ReportSettings& s) { s.reportTitle = std::string(300, 't'); }},
        {{"-N", "60"}, kFileRead, [](ReportSettings& s) { s.hoursPerDay = 23.0f; }},
        {{"-N", "90", "-H", "12.5"},
         kFileRead,
         [](ReportSettings& s) {
             // The switch takes minutes lost in a day and the setting holds the hours left: 24 -
             // 90 / 60 = 22.5.
             s.hoursPerDay = 22.5f;
             s.callsPerHour = 12.5f;
         }},
        // The ends of both ranges, and leading zeros.
        {{"-N", "0", "-H", "1"},
         kFileRead,
         [](ReportSettings& s) {
             s.hoursPerDay = 24.0f;
             s.callsPerHour = 1.0f;
         }},
        {{"-N", "1439.0", "-H", "099999.000"},
         kFileRead,
         [](ReportSettings& s) {
             // Worked out in double and narrowed once at the end. The result, about 0.0167 hours
             // or one minute, has no exact float, so other rounding steps could give a different
             // value.
             s.hoursPerDay = static_cast<float>(24.0 - 1439.0 / 60.0);
             s.callsPerHour = 99999.0f;
         }},
        {{"-B"},
         kFileRead,
         [](ReportSettings& s) {
             s.bulletinMode = true;
             s.linesPerPage = 21;
             // With no argument after it, "-B" leaves a single blank, which the user report treats
             // as no follow-on file.
             s.followOnFile = " ";
         }},
        {{"-B", "-U"},
         kFileRead,
         [](ReportSettings& s) {
             s.bulletinMode = true;
             s.linesPerPage = 21;
             // "-B" takes the next argument even if it looks like a switch, so "-U" is a file name
             // here and not a user report that lacks its name.
             s.followOnFile = "-U";
         }},
        {{"/b", "more.bbs", "-P"},
         kFileRead,
         [](ReportSettings& s) {
             s.bulletinMode = true;
             s.linesPerPage = 21;
             s.followOnFile = "more.bbs";
             s.keepPathNames = true;
         }},
        // "-C" after the first position is stepped over with its argument.
        {{"-P", "-C", "-G"}, kFileRead, [](ReportSettings& s) { s.keepPathNames = true; }},
        {{"-P", "-c"}, kFileRead, [](ReportSettings& s) { s.keepPathNames = true; }},
        // Without a configuration file four arguments naming a report are enough.
        {{"-U", "u.rpt", "-S", "s.rpt"},
         kNoFile,
         [](ReportSettings& s) {
             s.outputs[OutputKind::userReport].name = "u.rpt";
             s.outputs[OutputKind::systemReport].name = "s.rpt";
         }},
        // "nul" needs no name known before it.
        {{"-U", "nul", "-S", "s.rpt"},
         kNoFile,
         [](ReportSettings& s) {
             s.outputs[OutputKind::userReport].off = true;
             s.outputs[OutputKind::systemReport].name = "s.rpt";
         }},
        {{"-U", "nul", "-S", "NUL"},
         kFileRead,
         [](ReportSettings& s) {
             s.outputs[OutputKind::userReport].off = true;
             s.outputs[OutputKind::systemReport].off = true;
         }},
        {{"-U", "u.rpt", "-U", "nul", "-S", "s.rpt"},
         kNoFile,
         [](ReportSettings& s) {
             // Switching the report off does not clear the name given before, so both are
             // expected.
             s.outputs[OutputKind::userReport].name = "u.rpt";
             s.outputs[OutputKind::userReport].off = true;
             s.outputs[OutputKind::systemReport].name = "s.rpt";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.arguments));
        ParseRun run = parse(c.arguments, c.before);
        // Starts from the same settings as the run, so that the two can differ only by what the
        // arguments did.
        ReportSettings expected;
        c.before(expected);
        c.expect(expected);
        EXPECT_FALSE(run.end.has_value());
        EXPECT_EQ(test::describe(run.settings), test::describe(expected));
        EXPECT_EQ(run.console, "");
        EXPECT_EQ(run.standardOutput, "");
    }
}

// The screen is fixed: it shows '/' whatever the argument was, "user.rpt" and an empty one
// included.
const std::string kInvalidSwitch =
    "Invalid Switch: /\nTry preceeding all commands with '-' (NOT /)\n\n"
    "Calsum -? for more information\n\n";
// Takes the argument as it is to be shown, so a case with control bytes passes it with '?' in
// their place.
std::string otherProblem(const std::string& argument) {
    return "Unknown problem in the command line\nArgument: " + argument +
           "\nCalsum -? for more information\n\n";
}
// Goes to the console, while the "Cmdline = " line of the same error goes to standard output. That
// is why the cases hold the two texts separately.
const std::string kNoReportFiles =
    "\n\nWhen not using a configuration file, you must include\n"
    "the name of at least one report file. You did not specify\n"
    "any report files.\n"
    "Correct usage: -S <System report> -U <User report>\n";
const std::string kLogError =
    "Error on the command line:    -L\n"
    "Correct usage:  -L <name of file to read> <other options>\n\n";
const std::string kUserError =
    "Error on the command line:    -U\n"
    "Correct usages: -U <name of user report>\n"
    "                -Us <1 to 7> <A or D> for sorting\n\n";
const std::string kSystemError =
    "Error on the command line:    -S\n"
    "Correct usages: -S <name of system report>\n"
    "                -Ss <1 or 2> <A or D sorting order>\n\n";
const std::string kTitleError =
    "Error on the command line:    -T\nCorrect usage: -T <Report title>\n\n";
const std::string kNetmailError =
    "Error on the command line:    -N\n"
    "Correct usage: -N <minutes a day the board is not available, 0 to 1439>\n\n";
const std::string kMinutesError =
    "Error on the command line:    -H\n"
    "Correct usage: -H <minutes of each hour the board can be in use, 1 to 99999>\n\n";

TEST(CommandLine, ErrorsShowTheirScreenAndEndWithStatus5) {
    struct Case {
        std::vector<std::string> arguments;
        SettingsChange before;
        std::string console;
        std::string standardOutput;
    };
    // The first bad argument decides: "-x" before "-L" shows the screen for "-x". With both
    // reports switched off again by "nul", none is left and the run ends as if none had been
    // named. The long 0.999... becomes exactly 1 when turned into a double, yet it is below the
    // range and must be refused. A blank in front is an error for "-H", though the sort key
    // accepts one.
    const Case cases[] = {
        {{"user.rpt"}, kFileRead, kInvalidSwitch, ""},
        {{""}, kFileRead, kInvalidSwitch, ""},
        {{"-P", "?"}, kFileRead, kInvalidSwitch, ""},
        {{"-/"}, kFileRead, kInvalidSwitch, ""},
        // An upper-case 'S' is no sort form: the user report is named "3".
        {{"-US", "3", "A"}, kFileRead, kInvalidSwitch, ""},
        {{"-B", "", "-P"}, kFileRead, kInvalidSwitch, ""},
        {{"-x"}, kFileRead, otherProblem("-x"), ""},
        {{"-"}, kFileRead, otherProblem("-"), ""},
        {{"-P", "-?"}, kFileRead, otherProblem("-?"), ""},
        {{"-x", "-L"}, kFileRead, otherProblem("-x"), ""},
        {{"-X\x1b]0;t\x07\x7f"}, kFileRead, otherProblem("-X?]0;t??"), ""},
        {{"-*"}, kFileRead, "Unrecognized switch: -*\n Calsum -? for more information\n\n", ""},
        {{"-@"}, kFileRead, kNoReportFiles, "Cmdline = -1\n"},
        {{"-U", "u.rpt"}, kNoFile, kNoReportFiles, "Cmdline = 1\n"},
        {{}, kNoFile, kNoReportFiles, "Cmdline = 1\n"},
        {{"-U", "u", "-S", "s", "-U", "nul", "-S", "NUL"},
         kNoFile,
         kNoReportFiles,
         "Cmdline = 1\n"},
        {{"-L"}, kFileRead, kLogError, ""},
        {{"-L", ""}, kFileRead, kLogError, ""},
        {{"-L", "-P"}, kFileRead, kLogError, ""},
        {{"-U", "-P"}, kFileNamedReports, kUserError, ""},
        {{"-U"}, kFileNamedReports, kUserError, ""},
        {{"-Us", "3", "A"}, kFileRead, kUserError, ""},
        {{"-S", "-x"}, kFileNamedReports, kSystemError, ""},
        {{"-Ss", "1", "A"}, kFileRead, kSystemError, ""},
        {{"-T"}, kFileRead, kTitleError, ""},
        {{"-t", "-Weekly"}, kFileRead, kTitleError, ""},
        // Each a value "-N" or "-H" cannot take: missing, a switch, out of range, or no
        // number as an operator writes one.
        {{"-P", "-N"}, kFileRead, kNetmailError, ""},
        {{"-N", "-30"}, kFileRead, kNetmailError, ""},
        {{"-N", "1440"}, kFileRead, kNetmailError, ""},
        {{"-N", "1439.5"}, kFileRead, kNetmailError, ""},
        {{"-N", "", "-H", "x"}, kFileRead, kNetmailError, ""},
        {{"-H", "-S", "s.rpt"}, kFileNamedReports, kMinutesError, ""},
        {{"-H", "0"}, kFileRead, kMinutesError, ""},
        {{"-H", "0.99999999999999999999"}, kFileRead, kMinutesError, ""},
        {{"-H", "100000"}, kFileRead, kMinutesError, ""},
        {{"-H", "1e3"}, kFileRead, kMinutesError, ""},
        {{"-H", "+5"}, kFileRead, kMinutesError, ""},
        {{"-H", "5."}, kFileRead, kMinutesError, ""},
        {{"-H", ".5"}, kFileRead, kMinutesError, ""},
        {{"-H", " 5"}, kFileRead, kMinutesError, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.arguments));
        ParseRun run = parse(c.arguments, c.before);
        // Every error here ends with the same status, so the screen is what tells the cases apart.
        EXPECT_EQ(run.end, RunEnd(5));
        EXPECT_EQ(run.console, c.console);
        EXPECT_EQ(run.standardOutput, c.standardOutput);
    }
}

TEST(CommandLine, ErrorScreenKeepsTheColourInEffect) {
    auto store = test::makeStore();
    Console console = memoryConsole();
    // Colour is on, yet the text must equal the bare screen: showing the error may not add any
    // colour bytes.
    console.colour = true;
    // Called directly, without the parser, with 'T' choosing the title's screen. The status is
    // returned for the caller to end with.
    EXPECT_EQ(commandLineError(*store, console, 'T'), 5);
    flushConsole(console);
    EXPECT_EQ(console.consoleText, kTitleError);
}

}  // namespace
}  // namespace calsum
