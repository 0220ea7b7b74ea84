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

bool overlapsAnother(const History& history, std::size_t index) {
    const HistoryPeriod& period = history.periods[index];
    for (std::size_t other = 0; other < history.periods.size(); ++other) {
        const HistoryPeriod& them = history.periods[other];
        if (other != index && them.first <= period.last && period.first <= them.last)
            return true;
    }
    return false;
}

}  // namespace calsum
