/*
 * Narrows a history to a view of its periods, copying none.
 */
#include "history/trend_periods.h"

namespace calsum {

std::span<const HistoryPeriod> trendPeriods(const History& history) {
    const std::span<const HistoryPeriod> all(history.periods);
    // last() is undefined for counts above size().
    return all.size() > kTrendPeriods ? all.last(kTrendPeriods) : all;
}

}  // namespace calsum
