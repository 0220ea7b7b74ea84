#include "settings/config_file.h"

#include <string>
#include <string_view>

#include "core/numbers.h"
#include "core/outputs.h"
#include "core/words.h"
#include "platform/console.h"
#include "platform/file_lookup.h"
#include "settings/setting_values.h"
#include "text/ascii.h"
#include "text/text_file.h"

namespace calsum {
namespace {

// A longer line is read in pieces, each taken as a line of its own.
constexpr std::size_t kConfigLineChars = 94;
// A tab is deliberately not a separator: "\tgraph" is no keyword.
constexpr std::string_view kSeparators = " \n";

// The first word is filler. A line end right after the key stays in the key word,
// where the integer conversion ignores it.
void setSortOrderFromLine(std::string_view& rest, int32_t& key, int32_t& direction,
                          int32_t highestKey) {
    cutWord(rest, " ");
    const std::string_view keyText = cutWord(rest, " ");
    setSortOrder(key, direction, highestKey, keyText, cutWord(rest, kSeparators));
}

const OutputRow* outputOfKeyword(std::string_view keyword) {
    for (const OutputRow& row : kOutputs) {
        if (keyword == row.keyword)
            return &row;
    }
    return nullptr;
}

// Applies one line; true when it names an output (a report, even without its name).
bool applyConfigLine(ReportSettings& settings, std::string_view line) {
    std::string_view rest = line;
    const std::string_view word = cutWord(rest, kSeparators);
    if (word.empty())
        return false;
    std::string keyword(word);
    lowerCase(keyword);
    if (keyword == "graph") {
        settings.graphChars = graphicGraphChars();
    } else if (keyword == "paths") {
        settings.keepPathNames = true;
    } else if (keyword == "netmail") {
        if (const std::string_view minutes = cutWord(rest, kSeparators); !minutes.empty())
            settings.hoursPerDay = availableHours(minutes);
    } else if (keyword == "calls") {
        if (const std::string_view calls = cutWord(rest, kSeparators); !calls.empty())
            settings.callsPerHour = toSingle(decimalValue(calls));
    } else if (keyword == "bbs") {
        setBulletinMode(settings, cutWord(rest, kSeparators));
    } else if (keyword == "log") {
        settings.logFileName = cutWord(rest, kSeparators);
    } else if (const OutputRow* output = outputOfKeyword(keyword)) {
        const std::string_view name = cutWord(rest, kSeparators);
        // Without a name there is nothing to write: such a line names no extra output.
        if (output->use == OutputUse::extra && name.empty())
            return false;
        settings.outputs[output->kind].name = name;
        return true;
    } else if (keyword == "days") {
        // A value it cannot take is the switch's error, unless a switch sets the days.
        settings.periodDays = periodDaysValue(cutWord(rest, kSeparators));
        settings.periodDaysInvalid = settings.periodDays == 0;
    } else if (keyword == "title") {
        // Only the one blank that ends the keyword is dropped; further blanks stay.
        const std::string_view title = cutWord(rest, "\n");
        settings.reportTitle = title.size() < 2 ? std::string(" ") : std::string(title);
    } else if (keyword == "sortuser") {
        setSortOrderFromLine(rest, settings.userSortKey, settings.userSortDirection,
                             kHighestUserSortKey);
    } else if (keyword == "filesort") {
        setSortOrderFromLine(rest, settings.fileSortKey, settings.fileSortDirection,
                             kHighestFileSortKey);
    }
    return false;
}

}  // namespace

void proceedWithoutConfigFile(Store& store, Console& console) {
    // Informational for the default file, so a quiet run leaves it out; a file named with
    // -C that is missing is a mistake the operator must see.
    if (!console.quiet || store.settings.configNamed) {
        standardOutputPrint(console, "\n\nUnable to open %s configuration file\n",
                            store.settings.configFileName.c_str());
        standardOutputWrite(console, "Proceeding with command line arguments only.\n");
    }
    store.settings.commandLineOnly = 1;
}

RunEnd readConfigFile(Store& store, Console& console) {
    TextReader reader;
    std::string opened;
    if (!openTextFileAnyCase(reader, store.settings.configFileName, &opened)) {
        proceedWithoutConfigFile(store, console);
        return std::nullopt;
    }
    // A file that fails half-way is an unreadable file: none of its lines take effect.
    ReportSettings settings = store.settings;
    bool reportNamed = false;
    std::string line;
    while (readTextLine(reader, line, kConfigLineChars)) {
        if (applyConfigLine(settings, line))
            reportNamed = true;
    }
    const bool readError = reader.readError;
    closeTextFile(reader);
    if (readError) {
        proceedWithoutConfigFile(store, console);
        return std::nullopt;
    }
    if (!reportNamed) {
        beginErrorText(console);
        consoleWrite(console, "\nYou did not specify both a USER and SYSTEM file name\n");
        consoleWrite(console, "Both file names must be specified. See sample CFG file\n");
        return kExitConfiguration;
    }
    if (settings.logFileName.empty())
        settings.logFileName = "opus.log";
    settings.configFileRead = opened;
    store.settings = settings;
    return std::nullopt;
}

}  // namespace calsum
