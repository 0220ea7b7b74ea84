#pragma once
// Long options ("--help", "--quiet", ...). Some act before anything else wherever they
// stand; the others are switches the command-line parser meets in switch position.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/run_end.h"
#include "core/store.h"
#include "platform/console.h"

namespace calsum {

enum class EarlyAction { none, help, version };

// What the arguments ask for before the configuration file and the switches are read.
struct LongOptionScan {
    EarlyAction early = EarlyAction::none;  // the first of --help and --version
    bool quiet = false;
    bool check = false;    // --check: say what a run would do, and do nothing
    bool view = false;     // --view: show a report, nothing else
    std::string viewFile;  // empty: the value is missing
    ColourChoice colour = ColourChoice::automatic;
    bool colourValid = true;  // every --color had a value it knows
};

// How a long option takes its value.
enum class OptionValue {
    none,
    attached,  // only as "--option=value"
    required,  // "--option=value", or else the next argument
};

struct LongOptionRow {
    std::string_view name;  // "--days"
    OptionValue value;
};

// Every long option the program knows: the outputs' and the others.
std::vector<LongOptionRow> longOptionRows();
// The long option the argument names (alone, or with "=" and a value), if any.
std::optional<LongOptionRow> findLongOption(std::string_view argument);
// How many arguments the long option takes, itself included: 2 for one written without "="
// that takes the next argument as its value (even when that is missing), else 1.
std::size_t longOptionLength(std::string_view argument);

LongOptionScan scanLongOptions(const std::vector<std::string>& arguments);
// The error screen of a long option without a value it takes; status 5.
int longOptionValueError(Console& console, const char* option, const char* usage);
// The screen of the option of the period's unit (--days, --week, --month) without a value
// it takes, or given after another of them; status 5.
int periodOptionError(Console& console, PeriodUnit unit);
// That screen with the reason that such a period needs a log that is a regular file.
int periodNeedsFileError(Console& console, PeriodUnit unit);
// The screen of --max-callers (callers) or --max-files without a number it takes; status 5.
int tableLimitError(Console& console, bool callers);
// The screen of a --color without a known value; status 5.
int colourError(Console& console);
// --help: the usage text on standard output; status 0.
int showLongHelp(Console& console);
// --version: "calsum <version>\n" on standard output; status 0.
int showVersion(Console& console);
bool isLongOption(const std::string& argument);
// Where the rules for the first argument ("?", "-?", "-C") look: the first argument that is
// no long option, nor the next argument that a long option takes as its value; the
// argument count when there is none.
std::size_t firstArgumentPosition(const std::vector<std::string>& arguments);
// The long option at position, in switch position: applied, and stepped over with what
// it takes. An unknown one, or one without its value, ends the run with status 5.
RunEnd applyLongOption(Store& store, Console& console, const std::vector<std::string>& arguments,
                       std::size_t& position);

}  // namespace calsum
