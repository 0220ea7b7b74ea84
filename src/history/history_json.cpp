/*
 * Turns the history's JSON into HistoryPeriods and back by way of a parsed tree. readHistory
 * checks the schema and the version, then gives each entry to periodOf, which yields a complete
 * HistoryPeriod or none; one bad entry refuses the whole document. periodOf also keeps the entry's
 * own JSON text, and writeHistory parses that text again, so keys of an entry that are not read
 * here survive being written back.
 */
#include "history/history_json.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/calendar.h"
#include "text/format.h"

namespace calsum {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kSchema = "calsum-history";

// "2026-06-22": four digits of year, a month and a day of it.
bool isIsoDate(const Json& value) {
    if (!value.is_string())
        return false;
    const std::string& date = value.get_ref<const std::string&>();
    if (date.size() != 10 || date[4] != '-' || date[7] != '-')
        return false;
    // The digits are proven before the arithmetic, and the month before longestMonth gets it. For
    // 2026-06-22 the month is 0 * 10 + 6 and the day 2 * 10 + 2; the year has no part in the limit
    // of the day.
    for (const std::size_t at : {0, 1, 2, 3, 5, 6, 8, 9})
        if (date[at] < '0' || date[at] > '9')
            return false;
    const int month = (date[5] - '0') * 10 + (date[6] - '0');
    const int day = (date[8] - '0') * 10 + (date[9] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= longestMonth(month);
}

bool hasNumber(const Json& object, const char* key) {
    // contains comes first, because [] on a const object needs the key to exist.
    return object.contains(key) && object[key].is_number();
}

// The calendar unit of a period, when its entry names one: the unit and both its days.
bool readUnit(const Json& period, HistoryPeriod& figures) {
    const bool named = period.contains("unit");
    // None of the three keys is fine and leaves the unit empty; some of them without the others
    // are refused below.
    if (!named && !period.contains("calendarFirst") && !period.contains("calendarLast"))
        return true;
    if (!named || !period["unit"].is_string() || !period.contains("calendarFirst") ||
        !period.contains("calendarLast") || !isIsoDate(period["calendarFirst"]) ||
        !isIsoDate(period["calendarLast"]))
        return false;
    figures.unit = period["unit"].get<std::string>();
    figures.calendarFirst = period["calendarFirst"].get<std::string>();
    figures.calendarLast = period["calendarLast"].get<std::string>();
    // figures is already filled when this turns out false, so the caller has to drop it, as
    // periodOf does.
    return figures.unit == "week" || figures.unit == "month";
}

// What the outputs need of an entry; none when the entry lacks it.
std::optional<HistoryPeriod> periodOf(const Json& entry) {
    if (!entry.is_object() || !entry.contains("period") || !entry.contains("totals"))
        return std::nullopt;
    const Json& period = entry["period"];
    const Json& totals = entry["totals"];
    if (!period.is_object() || !totals.is_object() || !period.contains("first") ||
        !period.contains("last") || !isIsoDate(period["first"]) || !isIsoDate(period["last"]) ||
        !period.contains("days") || !period["days"].is_number_integer() ||
        !entry.contains("stoppedEarly") || !entry["stoppedEarly"].is_boolean())
        return std::nullopt;
    for (const char* key : {"calls", "newCalls", "minutes", "downloads", "uploads"})
        if (!hasNumber(totals, key))
            return std::nullopt;
    // The key must be present, as a number or as null. null leaves the optional empty.
    const bool utilisation = hasNumber(totals, "utilisationPercent");
    if (!utilisation &&
        !(totals.contains("utilisationPercent") && totals["utilisationPercent"].is_null()))
        return std::nullopt;
    HistoryPeriod figures;
    if (!readUnit(period, figures))
        return std::nullopt;
    // An entry may leave this out, but a value that is not a whole number refuses it.
    if (entry.contains("callersListed")) {
        if (!entry["callersListed"].is_number_integer())
            return std::nullopt;
        figures.callers = entry["callersListed"].get<double>();
    }
    figures.first = period["first"].get<std::string>();
    figures.last = period["last"].get<std::string>();
    figures.days = period["days"].get<int64_t>();
    figures.stoppedEarly = entry["stoppedEarly"].get<bool>();
    figures.calls = totals["calls"].get<double>();
    figures.newCalls = totals["newCalls"].get<double>();
    figures.minutes = totals["minutes"].get<double>();
    figures.downloads = totals["downloads"].get<double>();
    figures.uploads = totals["uploads"].get<double>();
    if (utilisation)
        figures.utilisationPercent = totals["utilisationPercent"].get<double>();
    // An indent of -1 gives the text on one line. With replace, invalid UTF-8 becomes a substitute
    // character where the default handler would throw.
    figures.entry = entry.dump(-1, ' ', false, Json::error_handler_t::replace);
    return figures;
}

}  // namespace

std::optional<std::string> readHistory(std::string_view bytes, History& history) {
    history.periods.clear();
    if (bytes.empty())
        return std::nullopt;
    // The false turns exceptions off, so malformed text comes back as a discarded value.
    const Json document = Json::parse(bytes, nullptr, false);
    if (document.is_discarded())
        return "it is not JSON";
    const std::string notOurs = "it is not a CalSum history";
    if (!document.is_object() || !document.contains("schema") || document["schema"] != kSchema ||
        !document.contains("version") || !document["version"].is_number_integer())
        return notOurs;
    // Tested before the periods, so a document of another version is reported as that even if its
    // entries look different.
    if (const auto version = document["version"].get<int64_t>(); version != kHistoryVersion)
        return formatText("it is version %lld of the history, not %d",
                          static_cast<long long>(version), kHistoryVersion);
    if (!document.contains("periods") || !document["periods"].is_array())
        return notOurs;
    // Collected apart from history, which is replaced only when the whole document has passed.
    History read;
    for (const Json& entry : document["periods"]) {
        std::optional<HistoryPeriod> period = periodOf(entry);
        if (!period)
            return notOurs;
        read.periods.push_back(std::move(*period));
    }
    std::stable_sort(read.periods.begin(), read.periods.end(), byFirstDate);
    // After the sort equal first dates are neighbours, so comparing each pair finds a repeat.
    for (std::size_t at = 1; at < read.periods.size(); ++at)
        if (read.periods[at - 1].first == read.periods[at].first)
            return "it has two entries for one period";
    history = std::move(read);
    return std::nullopt;
}

std::optional<HistoryPeriod> readHistoryEntry(std::string_view entry) {
    const Json parsed = Json::parse(entry, nullptr, false);
    return parsed.is_discarded() ? std::nullopt : periodOf(parsed);
}

void writeHistory(const History& history, TextWriter& out) {
    // Made an array from the start, so an empty history is written as [] and not as null, which
    // readHistory would refuse.
    Json periods = Json::array();
    // Each entry must hold JSON text, as periodOf leaves it. Parsing it nests the entry as an
    // object instead of a quoted string.
    for (const HistoryPeriod& period : history.periods)
        periods.push_back(Json::parse(period.entry));
    const Json document = {
        {"schema", kSchema}, {"version", kHistoryVersion}, {"periods", std::move(periods)}};
    writeText(out, document.dump(2, ' ', false, Json::error_handler_t::replace));
    writeText(out, "\n");
}

}  // namespace calsum
