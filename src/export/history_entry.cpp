/*
 * Turns a run's statistics model into one entry of the history. The dates are settled first, since
 * a period without them yields nothing. The model is then built into JSON, written out as text and
 * handed to readHistoryEntry, so the period returned is what that reader makes of the text.
 */
#include "export/history_entry.h"

#include "export/json_figures.h"
#include "export/period_dates.h"
#include "history/history_json.h"

namespace calsum {
namespace {

using namespace json_out;

Json entryOf(const StatisticsModel& model, const PeriodDates& dates) {
    const Json totals = totalsJson(model);
    Json kept = Json::object();
    // Copies just these keys, in this order. totals is const, and operator[] on a const Json
    // cannot add a missing key, so each name here must be one that totalsJson writes.
    for (const char* key : {"calls", "newCalls", "minutes", "averageCallMinutes",
                            "utilisationPercent", "incompleteLogons", "downloads", "uploads",
                            "downloadsPerDay", "uploadsPerDay", "busiestHour"})
        kept[key] = totals[key];
    const TopLists& top = model.top;
    Json callers = Json::array();
    for (const TopCaller& caller : top.callers)
        callers.push_back(
            {{"name", text(caller.name)}, {"minutes", caller.minutes}, {"calls", caller.calls}});
    Json files = Json::array();
    for (const TopFile& file : top.downloads)
        files.push_back({{"name", text(file.name)}, {"count", file.count}});
    Json period = {{"first", dates.first}, {"last", dates.last}, {"days", model.days}};
    // For an empty unit the three calendar keys are left out, not written as null.
    if (!model.unit.empty()) {
        period["unit"] = model.unit;
        period["calendarFirst"] = model.calendarFirst;
        period["calendarLast"] = model.calendarLast;
    }
    return {{"period", std::move(period)},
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

std::optional<HistoryPeriod> historyPeriod(const StatisticsModel& model) {
    const std::optional<PeriodDates> dates = periodDates(model.dating, model.produced);
    if (!dates)
        return std::nullopt;
    // Invalid UTF-8 would make dump throw; replace puts U+FFFD in its place. The -1 keeps the
    // entry on one line.
    return readHistoryEntry(
        entryOf(model, *dates).dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace calsum
