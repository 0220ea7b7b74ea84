/*
 * Keeps the board's periods as a JSON document and turns it into History and back. readHistory
 * passes each stored entry through periodOf, which checks it, takes out the figures and keeps the
 * whole entry as text. historyPeriod builds a new entry from the model with entryOf and sends it
 * through the same periodOf, so read and new periods meet the same checks. readHistory and
 * addPeriod keep the list sorted by first date with no first date twice. writeHistory writes the
 * kept texts, so members periodOf does not look at survive a read and a write.
 */
#include "export/history.h"

#include <algorithm>

#include "core/calendar.h"
#include "export/json_figures.h"
#include "export/period_dates.h"
#include "export/top_lists.h"
#include "text/format.h"

namespace calsum {
namespace {

using namespace json_out;

// readHistory refuses a document with another schema text, so a change here makes histories
// already written unreadable.
constexpr const char* kSchema = "calsum-history";

// "2026-06-22": four digits of year, a month and a day of it.
bool isIsoDate(const Json& value) {
    // get_ref throws on a value of another type, so this test has to come first.
    if (!value.is_string())
        return false;
    const std::string& date = value.get_ref<const std::string&>();
    // The length is settled before characters are picked by position. The fixed width with leading
    // zeros also lets the rest of the code compare dates as plain strings.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-')
        return false;
    for (const std::size_t at : {0, 1, 2, 3, 5, 6, 8, 9})
        if (date[at] < '0' || date[at] > '9')
            return false;
    const int month = (date[5] - '0') * 10 + (date[6] - '0');
    const int day = (date[8] - '0') * 10 + (date[9] - '0');
    // The month's range is tested first, so longestMonth is asked only about 1 to 12.
    return month >= 1 && month <= 12 && day >= 1 && day <= longestMonth(month);
}

bool hasNumber(const Json& object, const char* key) {
    // On a const Json, operator[] must not be given a key that is absent; contains guards it, and
    // gives false when the value is not an object.
    return object.contains(key) && object[key].is_number();
}

// What the page needs of an entry; none when the entry lacks it.
std::optional<HistoryPeriod> periodOf(const Json& entry) {
    if (!entry.is_object() || !entry.contains("period") || !entry.contains("totals"))
        return std::nullopt;
    const Json& period = entry["period"];
    const Json& totals = entry["totals"];
    // The types are checked before the members are looked up, and each member before its value is
    // read, so the get calls below cannot meet a missing key or a wrong type.
    if (!period.is_object() || !totals.is_object() || !period.contains("first") ||
        !period.contains("last") || !isIsoDate(period["first"]) || !isIsoDate(period["last"]) ||
        !period.contains("days") || !period["days"].is_number_integer() ||
        !entry.contains("stoppedEarly") || !entry["stoppedEarly"].is_boolean())
        return std::nullopt;
    for (const char* key : {"calls", "newCalls", "minutes", "downloads", "uploads"})
        if (!hasNumber(totals, key))
            return std::nullopt;
    // The key must be there, but its value may be null: that is a period without a utilisation
    // figure, and the optional then stays empty.
    const bool utilisation = hasNumber(totals, "utilisationPercent");
    if (!utilisation &&
        !(totals.contains("utilisationPercent") && totals["utilisationPercent"].is_null()))
        return std::nullopt;
    HistoryPeriod figures;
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
    // The entire entry goes into one line of text, with bytes that are not UTF-8 replaced instead
    // of raising an exception.
    figures.entry = entry.dump(-1, ' ', false, Json::error_handler_t::replace);
    return figures;
}

bool byFirstDate(const HistoryPeriod& a, const HistoryPeriod& b) {
    return a.first < b.first;
}

Json entryOf(const StatisticsModel& model, const PeriodDates& dates) {
    const Json totals = totalsJson(model);
    Json kept = Json::object();
    // totals is const, so each of these keys has to exist in what totalsJson returns; renaming one
    // there means renaming it here. The order here is the order in the file.
    for (const char* key : {"calls", "newCalls", "minutes", "averageCallMinutes",
                            "utilisationPercent", "incompleteLogons", "downloads", "uploads",
                            "downloadsPerDay", "uploadsPerDay", "busiestHour"})
        kept[key] = totals[key];
    const TopLists top = topLists(model);
    Json callers = Json::array();
    for (const TopCaller& caller : top.callers)
        callers.push_back(
            {{"name", text(caller.name)}, {"minutes", caller.minutes}, {"calls", caller.calls}});
    Json files = Json::array();
    for (const TopFile& file : top.downloads)
        files.push_back({{"name", text(file.name)}, {"count", file.count}});
    // The result has to hold every member periodOf asks for, or historyPeriod would give no
    // period.
    return {{"period", {{"first", dates.first}, {"last", dates.last}, {"days", model.days}}},
            {"title", model.title.empty() ? Json() : givenText(model.title)},
            {"produced", rfc3339Time(model.produced)},
            {"generator", {{"name", "calsum"}, {"version", CALSUM_VERSION}}},
            {"stoppedEarly", model.stoppedEarly},
            {"totals", std::move(kept)},
            {"callersListed", model.callers.size()},
            {"hours", model.hours.minutes},
            {"protocols", protocolsJson(model.protocolTotals)},
            {"topCallers", std::move(callers)},
            {"topDownloads", std::move(files)}};
}

}  // namespace

std::optional<std::string> readHistory(std::string_view bytes, History& history) {
    // Cleared before anything can fail, so each early return leaves an empty history.
    history.periods.clear();
    if (bytes.empty())
        return std::nullopt;
    // The false turns parse exceptions off; broken input comes back as a discarded value instead.
    const Json document = Json::parse(bytes, nullptr, false);
    if (document.is_discarded())
        return "it is not JSON";
    const std::string notOurs = "it is not a CalSum history";
    if (!document.is_object() || !document.contains("schema") || document["schema"] != kSchema ||
        !document.contains("version") || !document["version"].is_number_integer())
        return notOurs;
    // The version is judged before the periods, so a version 2 document is reported as "it is
    // version 2 of the history, not 1" whatever its entries look like.
    if (const auto version = document["version"].get<int64_t>(); version != kHistoryVersion)
        return formatText("it is version %lld of the history, not %d",
                          static_cast<long long>(version), kHistoryVersion);
    if (!document.contains("periods") || !document["periods"].is_array())
        return notOurs;
    History read;
    // One entry that fails its checks refuses the whole document, so no period is dropped
    // silently.
    for (const Json& entry : document["periods"]) {
        std::optional<HistoryPeriod> period = periodOf(entry);
        if (!period)
            return notOurs;
        read.periods.push_back(std::move(*period));
    }
    // Entries may stand in any order in the document. Sorting brings equal first dates next to
    // each other, which the loop below needs to find them.
    std::stable_sort(read.periods.begin(), read.periods.end(), byFirstDate);
    for (std::size_t at = 1; at < read.periods.size(); ++at)
        if (read.periods[at - 1].first == read.periods[at].first)
            return "it has two entries for one period";
    history = std::move(read);
    return std::nullopt;
}

std::optional<HistoryPeriod> historyPeriod(const StatisticsModel& model) {
    const std::optional<PeriodDates> dates =
        periodDates(model.firstDate, model.lastDate, model.monthTurns, model.produced);
    if (!dates)
        return std::nullopt;
    // Taking the new entry through periodOf gives the same figures as reading it back later would.
    return periodOf(entryOf(model, *dates));
}

void addPeriod(History& history, HistoryPeriod period) {
    auto& periods = history.periods;
    // The binary search needs the list sorted. With periods from 1 and 15 June, one from 8 June
    // lands before the 15th; one from 15 June replaces that entry even if its last date differs.
    const auto at = std::lower_bound(periods.begin(), periods.end(), period, byFirstDate);
    if (at != periods.end() && at->first == period.first)
        *at = std::move(period);
    else
        periods.insert(at, std::move(period));
}

bool overlapsAnother(const History& history, std::size_t index) {
    const HistoryPeriod& period = history.periods[index];
    for (std::size_t other = 0; other < history.periods.size(); ++other) {
        const HistoryPeriod& them = history.periods[other];
        // Both ends count as days of the period: 1 to 7 June overlaps 7 to 14 June, but not 8 to
        // 14 June. index must be a valid position in the list.
        if (other != index && them.first <= period.last && period.first <= them.last)
            return true;
    }
    return false;
}

void writeHistory(const History& history, TextWriter& out) {
    Json periods = Json::array();
    // This parse throws on bad text, so entry must hold valid JSON, as the dump in periodOf
    // produces.
    for (const HistoryPeriod& period : history.periods)
        periods.push_back(Json::parse(period.entry));
    const Json document = {
        {"schema", kSchema}, {"version", kHistoryVersion}, {"periods", std::move(periods)}};
    writeText(out, document.dump(2, ' ', false, Json::error_handler_t::replace));
    writeText(out, "\n");
}

}  // namespace calsum
