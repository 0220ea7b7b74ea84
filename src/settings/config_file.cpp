#include "settings/config_file.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
// Operators separate words with tabs as often as with blanks.
constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kSeparators = " \t\n";

// The first word is filler. A line end right after the key stays in the key word,
// where the integer conversion ignores it.
void setSortOrderFromLine(std::string_view& rest, int32_t& key, int32_t& direction,
                          int32_t highestKey) {
    cutWord(rest, kBlanks);
    const std::string_view keyText = cutWord(rest, kBlanks);
    setSortOrder(key, direction, highestKey, keyText, cutWord(rest, kSeparators));
}

const OutputRow* outputOfKeyword(std::string_view keyword) {
    for (const OutputRow& row : kOutputs) {
        if (keyword == row.keyword)
            return &row;
    }
    return nullptr;
}

// What one line did.
struct LineOutcome {
    bool namesOutput = false;         // an output, a report even without its name
    const char* badNumber = nullptr;  // the keyword whose number is missing or wrong, and
    const char* usage = nullptr;      // what it takes
    bool keyword = true;              // the first word is a keyword
};

LineOutcome applyConfigLine(ReportSettings& settings, std::string_view line) {
    std::string_view rest = line;
    const std::string_view word = cutWord(rest, kSeparators);
    if (word.empty())
        return {};
    std::string keyword(word);
    lowerCase(keyword);
    if (keyword == "graph") {
        settings.graphChars = graphicGraphChars();
    } else if (keyword == "paths") {
        settings.keepPathNames = true;
    } else if (keyword == "netmail") {
        const std::string_view minutes = cutWord(rest, kSeparators);
        if (!numberWithin(minutes, 0, kMostNetmailMinutes))
            return {false, "netmail", kNetmailUsage};
        settings.hoursPerDay = availableHours(minutes);
    } else if (keyword == "calls") {
        const std::string_view minutes = cutWord(rest, kSeparators);
        if (!numberWithin(minutes, kFewestUsableMinutes, kMostUsableMinutes))
            return {false, "calls", kUsableMinutesUsage};
        settings.callsPerHour = toSingle(decimalValue(minutes));
    } else if (keyword == "bbs") {
        setBulletinMode(settings, cutWord(rest, kSeparators));
    } else if (keyword == "log") {
        settings.logFileName = cutWord(rest, kSeparators);
    } else if (const OutputRow* output = outputOfKeyword(keyword)) {
        const std::string_view name = cutWord(rest, kSeparators);
        // Without a name there is nothing to write: such a line names no extra output.
        if (output->use == OutputUse::extra && name.empty())
            return {};
        settings.outputs[output->kind].name = name;
        return {true};
    } else if (keyword == "days" || keyword == "week" || keyword == "month") {
        const PeriodUnit unit = keyword == "days"   ? PeriodUnit::days
                                : keyword == "week" ? PeriodUnit::week
                                                    : PeriodUnit::month;
        const std::string_view value = cutWord(rest, kSeparators);
        // A value it cannot take, or a second kind of period, is the switch's error, unless
        // a switch chooses the period.
        const bool another =
            settings.period.unit != PeriodUnit::wholeLog && settings.period.unit != unit;
        const bool taken = choosePeriod(settings.period, unit,
                                        value.empty() ? std::nullopt : std::optional(value));
        if (!taken)
            settings.period.unit = unit;
        settings.periodError = taken && !another ? std::nullopt : std::optional(unit);
    } else if (keyword == "maxcallers" || keyword == "maxfiles") {
        // As for the days: the switch's error, unless a switch sets the limit.
        const bool callers = keyword == "maxcallers";
        int32_t& limit = callers ? settings.userLimit : settings.transferLimit;
        const int32_t value = tableLimitValue(cutWord(rest, kSeparators),
                                              callers ? kDefaultUserLimit : kDefaultTransferLimit);
        (callers ? settings.userLimitInvalid : settings.transferLimitInvalid) = value == 0;
        if (value > 0)
            limit = value;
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
    } else {
        return {false, nullptr, nullptr, false};
    }
    return {};
}

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// What is wrong with the value of a line whose keyword is known; null when nothing is.
const char* valueFault(const std::string& keyword, std::string_view rest) {
    if (keyword == "graph" || keyword == "paths" || keyword == "bbs")
        return nullptr;  // nothing to take, or a follow-on file that may be left out
    if (keyword == "title")
        return cutWord(rest, "\n").empty() ? "no value" : nullptr;
    if (keyword == "sortuser" || keyword == "filesort") {
        cutWord(rest, kBlanks);
        const std::string_view key = cutWord(rest, kSeparators);
        const int32_t highest = keyword == "sortuser" ? kHighestUserSortKey : kHighestFileSortKey;
        if (key.empty())
            return "no value";
        return allDigits(key) && numberWithin(key, 1, highest) ? nullptr
                                                               : "the key is no number it takes";
    }
    const std::string_view value = cutWord(rest, kSeparators);
    if (keyword == "week" || keyword == "month") {
        PeriodChoice period;  // without a value: the last complete one
        return value.empty() ||
                       choosePeriod(period,
                                    keyword == "week" ? PeriodUnit::week : PeriodUnit::month, value)
                   ? nullptr
                   : "the value is no date it takes";
    }
    if (value.empty())
        return "no value";
    const bool number = keyword == "netmail" ? numberWithin(value, 0, kMostNetmailMinutes)
                        : keyword == "calls"
                            ? numberWithin(value, kFewestUsableMinutes, kMostUsableMinutes)
                        : keyword == "days"       ? periodDaysValue(value) != 0
                        : keyword == "maxcallers" ? tableLimitValue(value, kDefaultUserLimit) != 0
                        : keyword == "maxfiles" ? tableLimitValue(value, kDefaultTransferLimit) != 0
                                                : true;
    return number ? nullptr : "the value is no number it takes";
}

// The faults of one piece of the file, as the reader read it (with its line end, if any).
void pieceFaults(std::vector<ConfigFault>& faults, int lineNumber, std::string_view piece) {
    std::string_view text = piece;
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    std::string_view rest = text;
    const std::string_view word = cutWord(rest, kSeparators);
    if (word.empty() || word[0] == ';' || word[0] == '#')
        return;  // nothing, or a comment
    const std::string shown = shownName(text);
    std::string keyword(word);
    lowerCase(keyword);
    ReportSettings scratch;
    if (!applyConfigLine(scratch, text).keyword)
        faults.push_back({lineNumber, shown, "not a keyword"});
    else if (const char* fault = valueFault(keyword, rest))
        faults.push_back({lineNumber, shown, fault});
    // A piece cut from a longer line ends where the reader stopped, not where its writer did.
    const bool endsLine = piece.back() == '\n' || piece.size() < kConfigLineChars;
    if (endsLine && (text.back() == ' ' || text.back() == '\t'))
        faults.push_back({lineNumber, shown, "a blank or tab at the end"});
}

int badNumberError(Console& console, int lineNumber, const std::string& line,
                   const LineOutcome& outcome) {
    std::string_view text = line;
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    beginErrorText(console);
    consolePrint(console, "Error in the configuration file, line %d: %s\n", lineNumber,
                 shownName(text).c_str());
    consolePrint(console, "Correct usage: %s %s\n\n", outcome.badNumber, outcome.usage);
    return kExitConfiguration;
}

}  // namespace

std::vector<ConfigFault> configFaults(const std::string& fileName) {
    std::vector<ConfigFault> faults;
    TextReader reader;
    if (!openTextFileAnyCase(reader, fileName, nullptr))
        return faults;
    std::string line;
    int lineNumber = 1;
    while (readTextLine(reader, line, kConfigLineChars)) {
        pieceFaults(faults, lineNumber, line);
        if (!line.empty() && line.back() == '\n')
            ++lineNumber;
    }
    closeTextFile(reader);
    return faults;
}

int noReportNamed(Console& console) {
    beginErrorText(console);
    consoleWrite(console, "\nYou did not specify both a USER and SYSTEM file name\n");
    consoleWrite(console, "Both file names must be specified. See sample CFG file\n");
    return kExitConfiguration;
}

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
    int lineNumber = 1;  // of the file line the piece begins on
    while (readTextLine(reader, line, kConfigLineChars)) {
        const LineOutcome outcome = applyConfigLine(settings, line);
        if (outcome.badNumber != nullptr) {
            closeTextFile(reader);
            return badNumberError(console, lineNumber, line, outcome);
        }
        reportNamed = reportNamed || outcome.namesOutput;
        if (!line.empty() && line.back() == '\n')
            ++lineNumber;
    }
    const bool readError = reader.readError;
    closeTextFile(reader);
    if (readError) {
        proceedWithoutConfigFile(store, console);
        return std::nullopt;
    }
    if (!reportNamed)
        return noReportNamed(console);
    if (settings.logFileName.empty())
        settings.logFileName = "opus.log";
    settings.configFileRead = opened;
    store.settings = settings;
    return std::nullopt;
}

}  // namespace calsum
