#include "history/history.h"

#include <algorithm>

namespace calsum {

bool byFirstDate(const HistoryPeriod& a, const HistoryPeriod& b) {
    return a.first < b.first;
}

void addPeriod(History& history, HistoryPeriod period) {
    auto& periods = history.periods;
    const auto at = std::lower_bound(periods.begin(), periods.end(), period, byFirstDate);
    if (at != periods.end() && at->first == period.first)
        *at = std::move(period);
    else
        periods.insert(at, std::move(period));
}

std::string_view entryText(const History& history, const HistoryPeriod& period) {
    if (!period.entry.empty())
        return period.entry;
    return std::string_view(history.document).substr(period.read.at, period.read.size);
}

}  // namespace calsum
