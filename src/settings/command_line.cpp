/*
 * Turns the command line into report settings and prints the message for an argument that cannot
 * be used. parseCommandLine walks the arguments: a long option moves the position itself, while a
 * short switch is applied by applySwitch and then stepped over by switchLength, so those two must
 * agree on what each letter takes. The first error ends the walk, and its exit code travels back
 * as the RunEnd; an empty RunEnd means carry on. misspelledLongOption and its message are a
 * separate check over the same arguments, for long names written with a single dash.
 */
#include "settings/command_line.h"

#include <optional>
#include <string_view>

#include "core/numbers.h"
#include "core/outputs.h"
#include "platform/console.h"
#include "settings/long_options.h"
#include "settings/setting_values.h"
#include "text/ascii.h"

namespace calsum {
namespace {

// These two share the code parameter of commandLineError with the switch letters, so neither may
// become a letter in use.
constexpr char kNoReportFiles = '@';
constexpr char kInvalidSwitch = '/';

bool startsWithDash(std::string_view text) {
    return !text.empty() && text[0] == '-';
}

// The settings behind a report's switch ("-U") and its sort form ("-Us").
struct ReportSwitch {
    // References into the settings, so that writing through them changes the settings directly.
    OutputChoice& output;
    int32_t& sortKey;
    int32_t& sortDirection;
    int32_t highestKey;
    // The letter that selects the usage text in commandLineError.
    char code;
};

// The report named by the switch letter; nullopt for a letter of no report. The user
// report's sort orders its callers, the system report's its file table.
std::optional<ReportSwitch> reportSwitch(ReportSettings& s, char letter) {
    for (const OutputRow& row : kOutputs) {
        // A bare "-" gives the letter '\0', as does a row without a switch; the first test keeps
        // the two from matching.
        if (row.switchLetter == '\0' || row.switchLetter != letter)
            continue;
        if (row.kind == OutputKind::userReport)
            return ReportSwitch{s.outputs[row.kind], s.userSortKey, s.userSortDirection,
                                kHighestUserSortKey, letter};
        return ReportSwitch{s.outputs[row.kind], s.fileSortKey, s.fileSortDirection,
                            kHighestFileSortKey, letter};
    }
    return std::nullopt;
}

// A missing argument reads as empty text.
std::string_view argumentAt(const std::vector<std::string>& arguments, std::size_t position) {
    return position < arguments.size() ? std::string_view(arguments[position]) : std::string_view{};
}

bool isSwitch(std::string_view argument) {
    return !argument.empty() && (argument[0] == '-' || argument[0] == '/');
}

// Letters are compared in upper case, so "-u" and "-U" are the same switch.
char switchLetter(std::string_view argument) {
    return argument.size() > 1 ? upperAscii(argument[1]) : '\0';
}

// Only a small s counts: "-Us" and "-us" are sort forms, "-US" is not.
bool isSortForm(std::string_view argument) {
    return argument.size() > 2 && argument[2] == 's';
}

// How many arguments the switch at position takes, itself included, whether or not they
// are there.
std::size_t switchLength(const std::vector<std::string>& arguments, std::size_t position) {
    const std::string& argument = arguments[position];
    if (isLongOption(argument))
        return longOptionLength(argument);
    // An argument that is no switch still counts as one, so a walk over the arguments moves on.
    if (!isSwitch(argument))
        return 1;
    const char letter = switchLetter(argument);
    // "-U name" takes two arguments and "-Us 3 D" three. The result may point past the end, which
    // simply ends the caller's loop.
    for (const OutputRow& row : kOutputs) {
        if (row.switchLetter != '\0' && row.switchLetter == letter)
            return isSortForm(argument) ? 3 : 2;
    }
    switch (letter) {
        case 'C':
        case 'L':
        case 'T':
        case 'N':
        case 'H':
            return 2;
        case 'B':
            // The argument of "-B" is optional, so at the end of the line the switch stands alone.
            return argumentAt(arguments, position + 1).empty() ? 1 : 2;
        default:
            return 1;
    }
}

RunEnd applyReportSwitch(Store& store, Console& console, const ReportSwitch& report, bool sortForm,
                         const std::vector<std::string>& arguments, std::size_t position) {
    const std::string_view next = argumentAt(arguments, position + 1);
    if (sortForm) {
        // Either argument may be missing and then arrives as empty text.
        setSortOrder(report.sortKey, report.sortDirection, report.highestKey, next,
                     argumentAt(arguments, position + 2));
    } else {
        // Catches a forgotten name, as in "-U -S file", where the next switch would otherwise
        // become the file name.
        if (startsWithDash(next))
            return commandLineError(store, console, report.code);
        // Compared ignoring case but kept as given: on POSIX another case is another file.
        // "nul" needs no name known before: it asks for no report at all.
        if (equalIgnoringCase(next, "nul")) {
            // Returns before the test for a name below, as a report that is turned off needs none.
            report.output.off = true;
            return std::nullopt;
        }
        // A missing name is stored as empty text and is then caught by the test below.
        report.output.name = next;
    }
    // Every other form needs a report name, from the file or an earlier switch if not this one.
    if (report.output.name.empty())
        return commandLineError(store, console, report.code);
    return std::nullopt;
}

// Interprets the switch at position; the caller steps over what it takes.
RunEnd applySwitch(Store& store, Console& console, const std::vector<std::string>& arguments,
                   std::size_t position) {
    ReportSettings& settings = store.settings;
    const std::string& argument = arguments[position];
    if (!isSwitch(argument))
        return commandLineError(store, console, kInvalidSwitch);
    const char letter = switchLetter(argument);
    const std::string_view next = argumentAt(arguments, position + 1);
    // Report letters are looked up before the fixed ones, here as in switchLength, so a new report
    // must not take a letter used below.
    if (const std::optional<ReportSwitch> report = reportSwitch(settings, letter))
        return applyReportSwitch(store, console, *report, isSortForm(argument), arguments,
                                 position);
    switch (letter) {
        case 'C':  // the driver has read a first "-C"; anywhere else it is stepped over
            return std::nullopt;
        case 'L':  // "-" alone is standard input, not a switch
            if (next.empty() || (startsWithDash(next) && next != "-"))
                return commandLineError(store, console, 'L');
            settings.logFileName = next;
            return std::nullopt;
        case 'G':
            settings.graphChars = graphicGraphChars();
            return std::nullopt;
        case 'P':
            settings.keepPathNames = true;
            return std::nullopt;
        case 'T':
            if (next.empty() || startsWithDash(next))
                return commandLineError(store, console, 'T');
            settings.reportTitle = next;
            return std::nullopt;
        case 'N':
            // The range is tested on the text first, so availableHours is given only a number that
            // passed.
            if (!numberWithin(next, 0, kMostNetmailMinutes))
                return commandLineError(store, console, 'N');
            settings.hoursPerDay = availableHours(next);
            return std::nullopt;
        case 'H':
            if (!numberWithin(next, kFewestUsableMinutes, kMostUsableMinutes))
                return commandLineError(store, console, 'H');
            settings.callsPerHour = toSingle(decimalValue(next));
            return std::nullopt;
        // Whatever follows is handed over, even empty text, so a lone "-B" is no error.
        case 'B':
            setBulletinMode(settings, next);
            return std::nullopt;
        default:
            // Only here is the argument passed on, because the message for an unknown letter
            // quotes it.
            return commandLineError(store, console, letter, argument);
    }
}

}  // namespace

RunEnd parseCommandLine(Store& store, Console& console, std::vector<std::string>& arguments) {
    const ReportSettings& settings = store.settings;
    // Without a configuration file the reports must be named here: at least four arguments.
    if (settings.commandLineOnly == 1 && arguments.size() < 5)
        return commandLineError(store, console, kNoReportFiles);
    std::size_t position = 1;
    while (position < arguments.size()) {
        if (isLongOption(arguments[position])) {
            // applyLongOption has to advance the position, since the loop goes round without
            // stepping.
            if (RunEnd end = applyLongOption(store, console, arguments, position))
                return end;
            continue;
        }
        if (RunEnd end = applySwitch(store, console, arguments, position))
            return end;
        // Stepping comes after applying, because both read the switch at the same position.
        position += switchLength(arguments, position);
    }
    // The count alone does not prove that a report was named: "-T Title -P -G" has four arguments
    // and names none. Exporting statistics is enough without a report.
    if (!anyOutputWanted(settings, OutputUse::report) && settings.commandLineOnly == 1 &&
        !exportsStatistics(settings))
        return commandLineError(store, console, kNoReportFiles);
    return std::nullopt;
}

std::optional<std::size_t> misspelledLongOption(const std::vector<std::string>& arguments) {
    std::size_t position = 1;
    while (position < arguments.size()) {
        const std::string& argument = arguments[position];
        // The argument gets a second dash for the lookup, so "-name" is reported when "--name" is
        // a long option.
        if (argument.size() > 1 && argument[0] == '-' && argument[1] != '-' &&
            findLongOption("-" + argument).has_value())
            return position;
        // Whatever "-B" takes is its follow-on file, whatever it looks like.
        const bool bulletin =
            !isLongOption(argument) && isSwitch(argument) && switchLetter(argument) == 'B';
        // Except after "-B", arguments are looked at one by one, including the values of other
        // switches.
        position += bulletin ? switchLength(arguments, position) : 1;
    }
    return std::nullopt;
}

int misspelledLongOptionError(Console& console, const std::string& argument) {
    beginErrorText(console);
    consolePrint(console, "Unrecognized option: %s\n", shownName(argument).c_str());
    // The argument must be one that misspelledLongOption found, as the lookup result is used
    // unchecked.
    const std::string_view name = findLongOption("-" + argument)->name;
    // The name is stored with its two dashes and need not end in a null byte, so the length is
    // given: a name of 5 characters prints its last 3.
    consolePrint(console, "Did you mean --%.*s?\n\n", static_cast<int>(name.size() - 2),
                 name.data() + 2);
    return kExitCommandLine;
}

// Prints the text for the code and returns the exit code; ending the run is left to the caller.
int commandLineError(Store& store, Console& console, char code, std::string_view argument) {
    beginErrorText(console);
    switch (code) {
        case kInvalidSwitch:
            consolePrint(console, "Invalid Switch: %c\n", kInvalidSwitch);
            consoleWrite(console, "Try preceeding all commands with '-' (NOT /)\n\n");
            consoleWrite(console, "Calsum -? for more information\n\n");
            break;
        case kNoReportFiles:
            consoleWrite(console, "\n\nWhen not using a configuration file, you must include\n");
            consoleWrite(console, "the name of at least one report file. You did not specify\n");
            consoleWrite(console, "any report files.\n");
            standardOutputPrint(console, "Cmdline = %d\n", store.settings.commandLineOnly);
            consoleWrite(console, "Correct usage: -S <System report> -U <User report>\n");
            break;
        case 'L':
            consoleWrite(console, "Error on the command line:    -L\n");
            consoleWrite(console, "Correct usage:  -L <name of file to read> <other options>\n\n");
            break;
        case 'U':
            consoleWrite(console, "Error on the command line:    -U\n");
            consoleWrite(console, "Correct usages: -U <name of user report>\n");
            consoleWrite(console, "                -Us <1 to 7> <A or D> for sorting\n\n");
            break;
        case 'S':
            consoleWrite(console, "Error on the command line:    -S\n");
            consoleWrite(console, "Correct usages: -S <name of system report>\n");
            consoleWrite(console, "                -Ss <1 or 2> <A or D sorting order>\n\n");
            break;
        case 'N':
            consoleWrite(console, "Error on the command line:    -N\n");
            consolePrint(console, "Correct usage: -N %s\n\n", kNetmailUsage);
            break;
        case 'H':
            consoleWrite(console, "Error on the command line:    -H\n");
            consolePrint(console, "Correct usage: -H %s\n\n", kUsableMinutesUsage);
            break;
        case 'T':
            consoleWrite(console, "Error on the command line:    -T\n");
            consoleWrite(console, "Correct usage: -T <Report title>\n\n");
            break;
        case '*':
            consolePrint(console, "Unrecognized switch: -%c\n ", '*');
            consoleWrite(console, "Calsum -? for more information\n\n");
            break;
        // Takes any code without a text of its own; the quoted argument is useful only if the
        // caller passed one.
        default:
            consoleWrite(console, "Unknown problem in the command line\n");
            consolePrint(console, "Argument: %s\n", shownName(argument).c_str());
            consoleWrite(console, "Calsum -? for more information\n\n");
            break;
    }
    return kExitCommandLine;
}

}  // namespace calsum
