/*
 * Keeps the history's periods in date order with one entry for each key, and finds the JSON text
 * of an entry.
 */
#include "history/history.h"

#include <algorithm>

namespace calsum {

bool byFirstDate(const HistoryPeriod& a, const HistoryPeriod& b) {
    return a.first < b.first;
}

std::string periodKey(const HistoryPeriod& period) {
    return period.unit.empty() ? period.first : period.unit + " " + period.calendarFirst;
}

void addPeriod(History& history, HistoryPeriod period) {
    auto& periods = history.periods;
    const std::string key = periodKey(period);
    // Erased and inserted anew, not overwritten in place: a week's new entry may have another
    // first date and so belong elsewhere.
    std::erase_if(periods, [&](const HistoryPeriod& entry) { return periodKey(entry) == key; });
    const auto at = std::upper_bound(periods.begin(), periods.end(), period, byFirstDate);
    periods.insert(at, std::move(period));
}

std::string_view entryText(const History& history, const HistoryPeriod& period) {
    if (!period.entry.empty())
        return period.entry;
    return std::string_view(history.document).substr(period.read.at, period.read.size);
}

}  // namespace calsum
