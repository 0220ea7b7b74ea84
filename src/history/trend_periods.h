#pragma once
// The periods the trends draw: the latest ones, so a history of decades stays readable.
#include <cstddef>
#include <span>

#include "history/history.h"

namespace calsum {

inline constexpr std::size_t kTrendPeriods = 52;

// The last kTrendPeriods periods of the history (all of them when it holds fewer), oldest first.
std::span<const HistoryPeriod> trendPeriods(const History& history);

}  // namespace calsum
