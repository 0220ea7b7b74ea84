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

constexpr char kNoReportFiles = '@';
constexpr char kInvalidSwitch = '/';

bool startsWithDash(std::string_view text) {
    return !text.empty() && text[0] == '-';
}

// The settings behind a report's switch ("-U") and its sort form ("-Us").
struct ReportSwitch {
    OutputChoice& output;
    int32_t& sortKey;
    int32_t& sortDirection;
    int32_t highestKey;
    char code;
};

// The report named by the switch letter; nullopt for a letter of no report. The user
// report's sort orders its callers, the system report's its file table.
std::optional<ReportSwitch> reportSwitch(ReportSettings& s, char letter) {
    for (const OutputRow& row : kOutputs) {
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

RunEnd applyReportSwitch(Store& store, Console& console, const ReportSwitch& report, bool sortForm,
                         const std::vector<std::string>& arguments, std::size_t& position) {
    const std::string_view next = argumentAt(arguments, position + 1);
    if (sortForm) {
        setSortOrder(report.sortKey, report.sortDirection, report.highestKey, next,
                     argumentAt(arguments, position + 2));
        position += 3;
    } else {
        if (startsWithDash(next))
            return commandLineError(store, console, report.code);
        // Compared ignoring case but kept as given: on POSIX another case is another file.
        if (equalIgnoringCase(next, "nul"))
            report.output.off = true;
        else
            report.output.name = next;
        position += 2;
    }
    // Every form needs a report name, from the file or an earlier switch if not this one.
    if (report.output.name.empty())
        return commandLineError(store, console, report.code);
    return std::nullopt;
}

// Interprets the switch at position and steps over what it consumes.
RunEnd applySwitch(Store& store, Console& console, const std::vector<std::string>& arguments,
                   std::size_t& position) {
    ReportSettings& settings = store.settings;
    const std::string& argument = arguments[position];
    if (isLongOption(argument))
        return applyLongOption(store, console, arguments, position);
    if (argument.empty() || (argument[0] != '-' && argument[0] != '/'))
        return commandLineError(store, console, kInvalidSwitch);
    const char letter = argument.size() > 1 ? upperAscii(argument[1]) : '\0';
    const bool sortForm = argument.size() > 2 && argument[2] == 's';
    const bool hasNext = position + 1 < arguments.size();
    const std::string_view next = argumentAt(arguments, position + 1);
    if (const std::optional<ReportSwitch> report = reportSwitch(settings, letter))
        return applyReportSwitch(store, console, *report, sortForm, arguments, position);
    switch (letter) {
        case 'C':  // the driver has read a first "-C"; anywhere else it is stepped over
            position += 2;
            return std::nullopt;
        case 'L':  // "-" alone is standard input, not a switch
            if (next.empty() || (startsWithDash(next) && next != "-"))
                return commandLineError(store, console, 'L');
            settings.logFileName = next;
            position += 2;
            return std::nullopt;
        case 'G':
            settings.graphChars = graphicGraphChars();
            position += 1;
            return std::nullopt;
        case 'P':
            settings.keepPathNames = true;
            position += 1;
            return std::nullopt;
        case 'T':
            if (next.empty() || startsWithDash(next))
                return commandLineError(store, console, 'T');
            settings.reportTitle = next;
            position += 2;
            return std::nullopt;
        case 'N':  // "-N" and "-H" step over their argument even when they ignore it
            if (hasNext && !startsWithDash(next))
                settings.hoursPerDay = availableHours(next);
            position += 2;
            return std::nullopt;
        case 'H':
            if (hasNext && !startsWithDash(next))
                settings.callsPerHour = toSingle(decimalValue(next));
            position += 2;
            return std::nullopt;
        case 'B':
            setBulletinMode(settings, next);
            position += next.empty() ? 1 : 2;
            return std::nullopt;
        default:
            return commandLineError(store, console, letter);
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
        if (RunEnd end = applySwitch(store, console, arguments, position))
            return end;
    }
    if (!anyOutputWanted(settings, OutputUse::report) && settings.commandLineOnly == 1 &&
        !exportsStatistics(settings))
        return commandLineError(store, console, kNoReportFiles);
    return std::nullopt;
}

int commandLineError(Store& store, Console& console, char code) {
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
            consoleWrite(console, "                -Us <1 or 2> <A or D> for sorting\n\n");
            break;
        case 'S':
            consoleWrite(console, "Error on the command line:    -S\n");
            consoleWrite(console, "Correct usages: -S <name of system report>\n");
            consoleWrite(console, "                -Ss <integer 1-6> <A or D sorting order>\n\n");
            break;
        case 'T':
            consoleWrite(console, "Error on the command line:    -T\n");
            consoleWrite(console, "Correct usage: -T <Report title>\n\n");
            break;
        case '*':
            consolePrint(console, "Unrecognized switch: -%c\n ", '*');
            consoleWrite(console, "Calsum -? for more information\n\n");
            break;
        default:
            consoleWrite(console, "Unknown problem in the command line\n");
            consoleWrite(console, "Calsum -? for more information\n\n");
            break;
    }
    return kExitCommandLine;
}

}  // namespace calsum
