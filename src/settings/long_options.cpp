/*
 * Turns two-dash arguments into settings, driven by small tables of option names, value rules and
 * usage texts. scanLongOptions first goes over the whole argument list for what must be known
 * early: help, version, quiet, check, colour and the file to view. applyLongOption later takes one
 * option at a given position, writes it into the store's settings and moves the position on, or
 * returns the status that ends the run. Both passes recognize names with namesOption and fetch
 * values with the same helpers. The combined table behind findLongOption tells how many arguments
 * an option occupies, so options can also be stepped over without being applied.
 */
#include "settings/long_options.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>

#include "core/outputs.h"
#include "platform/console.h"
#include "settings/setting_values.h"

namespace calsum {
namespace {

// Ranges and defaults stand here as plain text, not built from the constants the checks use, so a
// changed limit has to be changed here as well.
constexpr const char* kUsageText =
    "Usage: calsum [-C <config file>] [switches...] [long options...]\n"
    "\n"
    "Reads the activity log of an Opus 1.0x bulletin board and writes a user report\n"
    "and a system report. Settings come from the configuration file (CALSUM.CFG, or\n"
    "the file after a first -C), then from the switches, which win.\n"
    "\n"
    "Switches:\n"
    "  -C <file>           configuration file (first argument only)\n"
    "  -L <file>           log file to read (default opus.log; - standard input)\n"
    "  -U <file>|nul       user report file, or no user report (none without a name)\n"
    "  -S <file>|nul       system report file, or no system report (the same)\n"
    "  -Us <key> <A|D>     user report order: key 1 name, 2 minutes, 3 calls,\n"
    "                      4 calls to date, 5 average, 6 downloads, 7 uploads\n"
    "  -Ss <key> <A|D>     file table order: key 1 file name, 2 transfer count\n"
    "  -G                  graphic (code page 437) characters in graphs and rules\n"
    "  -P                  keep drive and directory in transferred file names\n"
    "  -T <title>          report title\n"
    "  -N <minutes>        minutes a day the board is not available, 0 to 1439\n"
    "  -H <minutes>        minutes of each hour the board can be in use, 1 to 99999\n"
    "  -B [<file>]         bulletin layout; <file> is shown after the report\n"
    "  ?, -?               the help screen (first argument only)\n"
    "\n"
    "Configuration keywords (one per line; words apart by blanks or tabs):\n"
    "  log <file>, user <file>, system <file>, title <text>, graph, paths,\n"
    "  netmail <minutes>, calls <minutes>, bbs [<file>], trends <file>, json <file>,\n"
    "  html <file>, history <file>, days <number>, week [<date>], month [<month>],\n"
    "  maxcallers <number>, maxfiles <number>,\n"
    "  sortuser <word> <key> <A|D>, filesort <word> <key> <A|D>\n"
    "\n"
    "Long options:\n"
    "  --help              this text\n"
    "  --version           the program's version\n"
    "  --quiet             the console shows error texts only (for cron)\n"
    "  --check             say what a run would read and write, and which lines of\n"
    "                      the configuration file look wrong; nothing is written\n"
    "  --color=WHEN        colours: auto (on a terminal), always or never\n"
    "  --view FILE         show a report as the board shows it (- standard input)\n"
    "  --trends FILE       also write the board's last periods as a bulletin report\n"
    "                      for callers (needs --history; nul: none)\n"
    "  --json FILE         also write the statistics as JSON\n"
    "  --html FILE         also write the statistics as a web page\n"
    "  --history FILE      keep this period among the board's periods in FILE\n"
    "  --days N            read only the last N days of the log (1 to 366)\n"
    "  --week[=DATE]       read only a calendar week, Monday to Sunday: the last\n"
    "                      complete one, or the one that holds DATE (YYYY-MM-DD)\n"
    "  --month[=MONTH]     read only a calendar month: the last complete one, or\n"
    "                      MONTH (YYYY-MM)\n"
    "  --no-history        keep no history, though the configuration names one\n"
    "  --max-callers N     room for N callers, not 399, of which a Begin line at the\n"
    "                      log's start takes one (N up to 32000; for a busy month)\n"
    "  --max-files N       room for N-1 files, not 498 (N up to 32000)\n"
    "\n"
    "Long options take two dashes: -html is refused (did you mean --html?).\n"
    "\n"
    "Exit status: 0 done, 5 command line, 6 file, 7 configuration file,\n"
    "8 help screen, 9 memory, 10 no caller in the log; 128+n after signal n.\n"
    "\n"
    "Every switch, keyword and option in full: man calsum (or man -l docs/calsum.1).\n";

// The match is exact and case matters: "Always" or an empty value gives nothing, which callers
// treat as a wrong value.
std::optional<ColourChoice> colourChoice(std::string_view value) {
    if (value == "auto")
        return ColourChoice::automatic;
    if (value == "always")
        return ColourChoice::always;
    if (value == "never")
        return ColourChoice::never;
    return std::nullopt;
}

constexpr std::string_view kColourOption = "--color";
constexpr std::string_view kViewOption = "--view";
constexpr std::string_view kNoHistoryOption = "--no-history";

// The options that choose the period, with their correct usage.
struct PeriodOption {
    PeriodUnit unit;
    std::string_view name;  // a whole literal, so data() ends with its NUL
    const char* usage;
    // With attached, a value counts only after "=": in "--week 2024-01-01" the date stays an
    // argument of its own. With required, the next argument is taken when there is no "=".
    OptionValue value;
};
constexpr PeriodOption kPeriodOptions[] = {
    {PeriodUnit::days, "--days", "--days <number of days, 1 to 366>", OptionValue::required},
    {PeriodUnit::week, "--week", "--week[=YYYY-MM-DD]", OptionValue::attached},
    {PeriodUnit::month, "--month", "--month[=YYYY-MM]", OptionValue::attached},
};

// PeriodUnit::wholeLog has no row, so asking for it yields the first one, --days; the reference
// returned is always into the static table.
const PeriodOption& periodOption(PeriodUnit unit) {
    for (const PeriodOption& option : kPeriodOptions)
        if (option.unit == unit)
            return option;
    return kPeriodOptions[0];
}

// The two member pointers say which setting and which error flag a row writes, so one loop in
// applyLongOption serves both limits.
struct TableLimitOption {
    const char* option;
    const char* usage;
    int32_t lowest;
    int32_t ReportSettings::*value;
    bool ReportSettings::*invalid;
};

// The order matters: tableLimitError takes row 0 for callers and row 1 for files.
// kOtherLongOptions also names the rows by index, so a further row must be listed there too.
constexpr TableLimitOption kTableLimitOptions[] = {
    {"--max-callers", "--max-callers <number of callers, 399 to 32000>", kDefaultUserLimit,
     &ReportSettings::userLimit, &ReportSettings::userLimitInvalid},
    {"--max-files", "--max-files <number of files, 499 to 32000>", kDefaultTransferLimit,
     &ReportSettings::transferLimit, &ReportSettings::transferLimitInvalid},
};

// The long options besides the outputs' (those are in the outputs' table).
constexpr LongOptionRow kOtherLongOptions[] = {
    {"--help", OptionValue::none},
    {"--version", OptionValue::none},
    {"--quiet", OptionValue::none},
    {"--check", OptionValue::none},
    {kColourOption, OptionValue::attached},
    {kViewOption, OptionValue::required},
    {kNoHistoryOption, OptionValue::none},
    {kTableLimitOptions[0].option, OptionValue::required},
    {kTableLimitOptions[1].option, OptionValue::required},
};

// The option itself, or the option with "=" and a value.
bool namesOption(std::string_view argument, std::string_view option) {
    // The character after the name must be the end or "=", so "--days" and "--days=7" match
    // "--days" but "--daysx" does not. A shorter argument already fails the first comparison,
    // which keeps the index in range.
    return argument.substr(0, option.size()) == option &&
           (argument.size() == option.size() || argument[option.size()] == '=');
}

// Expects an argument that namesOption has matched, so the character right after the name is "="
// and is skipped: "--color=never" gives "never".
std::optional<ColourChoice> colourOf(std::string_view argument) {
    if (argument.size() <= kColourOption.size())
        return std::nullopt;  // "--color" without "="
    return colourChoice(argument.substr(kColourOption.size() + 1));
}

// The value of the option at position: what follows "=", or else the next argument
// (empty when there is none). taken is how many arguments that is.
std::string optionValue(const std::vector<std::string>& arguments, std::size_t position,
                        std::string_view option, std::size_t& taken) {
    // Relies on namesOption having matched: an argument longer than the option must go on with
    // "=". "--days=7" gives "7" and taken 1; "--days" followed by "7" gives "7" and taken 2.
    // "--days=" gives an empty value and does not look at the next argument.
    const std::string& argument = arguments[position];
    taken = 1;
    if (argument.size() > option.size())
        return argument.substr(option.size() + 1);
    // taken stays 1 here, so a caller adding it does not step past the end of the list.
    if (position + 1 >= arguments.size())
        return {};
    taken = 2;
    return arguments[position + 1];
}

// "-" (standard input) is a file to view; another long option after --view is not.
std::string viewFileOf(const std::vector<std::string>& arguments, std::size_t position) {
    std::size_t taken = 0;
    std::string file = optionValue(arguments, position, kViewOption, taken);
    // Only a value from the next argument is tested, as taken == 2 shows. "--view --quiet"
    // therefore gives no file, while "--view=--quiet" gives the file name "--quiet".
    return taken == 2 && isLongOption(file) ? std::string() : file;
}

int longOptionError(Console& console, const std::string& argument) {
    beginErrorText(console);
    consolePrint(console, "Unrecognized option: %s\n", argument.c_str());
    consoleWrite(console, "Calsum --help for more information\n\n");
    return kExitCommandLine;
}

}  // namespace

// Steps one argument at a time without skipping values, so "--quiet" counts wherever it stands. It
// prints nothing and refuses nothing; wrong input is only recorded in the result.
LongOptionScan scanLongOptions(const std::vector<std::string>& arguments) {
    LongOptionScan scan;
    for (std::size_t position = 1; position < arguments.size(); ++position) {
        const std::string& argument = arguments[position];
        // The first of --help and --version wins; once one is set, a later one matches no branch
        // and is ignored.
        if (scan.early == EarlyAction::none && argument == "--help")
            scan.early = EarlyAction::help;
        else if (scan.early == EarlyAction::none && argument == "--version")
            scan.early = EarlyAction::version;
        else if (argument == "--quiet")
            scan.quiet = true;
        else if (argument == "--check")
            scan.check = true;
        else if (namesOption(argument, kColourOption)) {
            const std::optional<ColourChoice> choice = colourOf(argument);
            // One wrong value keeps colourValid false for good, whatever follows. The colour
            // itself keeps the last valid choice: "--color=never --color=blue" leaves never,
            // marked as not valid.
            scan.colourValid = scan.colourValid && choice.has_value();
            scan.colour = choice.value_or(scan.colour);
        } else if (!scan.view && namesOption(argument, kViewOption)) {
            // Set even when no file name follows, so that a missing name shows as view with an
            // empty viewFile. Only the first --view counts.
            scan.view = true;
            scan.viewFile = viewFileOf(arguments, position);
        }
    }
    return scan;
}

// Prints and returns the status but does not end the run; the caller has to pass the status on.
int longOptionValueError(Console& console, const char* option, const char* usage) {
    beginErrorText(console);
    consolePrint(console, "Error on the command line:    %s\n", option);
    consolePrint(console, "Correct usage: %s\n\n", usage);
    return kExitCommandLine;
}

int colourError(Console& console) {
    return longOptionValueError(console, "--color", "--color=always|never|auto");
}

int periodOptionError(Console& console, PeriodUnit unit) {
    const PeriodOption& option = periodOption(unit);
    return longOptionValueError(console, option.name.data(), option.usage);
}

int periodNeedsFileError(Console& console, PeriodUnit unit) {
    // The usage text comes first and the reason follows it, under the same status.
    const int status = periodOptionError(console, unit);
    consolePrint(console, "Reason: %s needs a log that is a regular file.\n\n",
                 periodOption(unit).name.data());
    return status;
}

int tableLimitError(Console& console, bool callers) {
    const TableLimitOption& limit = kTableLimitOptions[callers ? 0 : 1];
    return longOptionValueError(console, limit.option, limit.usage);
}

int showLongHelp(Console& console) {
    standardOutputWrite(console, kUsageText);
    return kExitNormal;
}

int showVersion(Console& console) {
    // CALSUM_VERSION must be a string literal, since it is joined to its neighbours at compile
    // time.
    standardOutputWrite(console, "calsum " CALSUM_VERSION "\n");
    return kExitNormal;
}

bool isLongOption(const std::string& argument) {
    // The size test guards the second index. A bare "--" counts as a long option; "-" and "-html"
    // do not.
    return argument.size() >= 2 && argument[0] == '-' && argument[1] == '-';
}

std::vector<LongOptionRow> longOptionRows() {
    std::vector<LongOptionRow> rows(std::begin(kOtherLongOptions), std::end(kOtherLongOptions));
    for (const PeriodOption& option : kPeriodOptions) rows.push_back({option.name, option.value});
    for (const OutputRow& output : kOutputs) {
        // Outputs without a long option hold a null pointer, from which no row name may be made.
        if (output.longOption != nullptr)
            rows.push_back({output.longOption, OptionValue::required});
    }
    return rows;
}

// Returns a copy of the row because the vector searched is a temporary.
std::optional<LongOptionRow> findLongOption(std::string_view argument) {
    for (const LongOptionRow& row : longOptionRows()) {
        if (namesOption(argument, row.name))
            return row;
    }
    return std::nullopt;
}

std::size_t longOptionLength(std::string_view argument) {
    // Written without "=", such an option takes its value from the next argument.
    const std::optional<LongOptionRow> row = findLongOption(argument);
    // "--days" alone counts 2, for itself and its value; "--days=7", "--week" and an unknown
    // option count 1.
    return row && row->value == OptionValue::required && argument == row->name ? 2 : 1;
}

std::size_t firstArgumentPosition(const std::vector<std::string>& arguments) {
    std::size_t position = 1;
    while (position < arguments.size() && isLongOption(arguments[position]))
        position += longOptionLength(arguments[position]);
    // A required option at the very end counts a value that is not there: with only "--days" after
    // the program name, position becomes 3 in a list of 2 and is cut back to 2.
    return std::min(position, arguments.size());
}

// position must be a valid index. On success it moves past the option and its value and nothing is
// returned; on an error it stays put and the returned status ends the run.
RunEnd applyLongOption(Store& store, Console& console, const std::vector<std::string>& arguments,
                       std::size_t& position) {
    const std::string& argument = arguments[position];
    // Whole arguments are compared, so "--quiet=1" is not taken here and ends as an unrecognized
    // option.
    if (argument == "--quiet" || argument == "--check") {
        // already in force; --help and --version never get here
        position += 1;
        return std::nullopt;
    }
    if (argument == kNoHistoryOption) {
        store.settings.noHistory = true;
        position += 1;
        return std::nullopt;
    }
    for (const PeriodOption& option : kPeriodOptions) {
        if (!namesOption(argument, option.name))
            continue;
        ReportSettings& settings = store.settings;
        std::size_t taken = 1;
        // Must live as long as value, which is only a view into it when the text comes from
        // optionValue.
        std::string given;  // the value, where it is not the argument's own tail
        // No value and an empty one differ: "--week" leaves this unset, while "--week=" passes an
        // empty text to choosePeriod.
        std::optional<std::string_view> value;
        if (option.value == OptionValue::required)
            value = given = optionValue(arguments, position, option.name, taken);
        else if (argument.size() > option.name.size())
            value = std::string_view(argument).substr(option.name.size() + 1);
        // The periods exclude each other: the second one given is the mistake.
        if (settings.periodBySwitch && settings.period.unit != option.unit)
            return periodOptionError(console, option.unit);
        // Has to come after the comparison above, because it is given the very period that
        // comparison reads. Repeating the same option passes: "--days 3 --days 5" is applied
        // twice, whereas "--days 3 --week" is refused, naming --week.
        if (!choosePeriod(settings.period, option.unit, value))
            return periodOptionError(console, option.unit);
        settings.periodBySwitch = true;
        // A valid option overrides a wrong period line of the configuration file, so the error
        // recorded for that line is dropped.
        settings.periodError.reset();
        position += taken;
        return std::nullopt;
    }
    for (const TableLimitOption& limit : kTableLimitOptions) {
        if (!namesOption(argument, limit.option))
            continue;
        std::size_t taken = 0;
        const int32_t value =
            tableLimitValue(optionValue(arguments, position, limit.option, taken), limit.lowest);
        // Zero is the sign of a value that cannot be taken, so it never reaches the setting.
        if (value == 0)
            return longOptionValueError(console, limit.option, limit.usage);
        // The dot before settings binds tighter than ".*", so this reads the member pointer from
        // the row and applies it to store.settings.
        store.settings.*limit.value = value;
        // Clears what a wrong maxcallers or maxfiles line may have recorded, as the limit now
        // comes from the option.
        store.settings.*limit.invalid = false;
        position += taken;
        return std::nullopt;
    }
    for (const OutputRow& output : kOutputs) {
        if (output.longOption == nullptr || !namesOption(argument, output.longOption))
            continue;
        std::size_t taken = 0;
        const std::string name = optionValue(arguments, position, output.longOption, taken);
        // A leading dash is refused so that a forgotten name does not swallow the next option:
        // "--json --html page" is an error of --json. This also rules out "-" as an output name.
        if (name.empty() || name[0] == '-')
            return longOptionValueError(console, output.longOption, output.usage);
        store.settings.outputs[output.kind].name = name;
        position += taken;
        return std::nullopt;
    }
    if (namesOption(argument, kColourOption)) {  // its choice is already in force
        // The scan only noted a wrong colour; here the value is examined again so that it ends in
        // a usage text.
        if (!colourOf(argument))
            return colourError(console);
        position += 1;
        return std::nullopt;
    }
    return longOptionError(console, argument);
}

}  // namespace calsum
