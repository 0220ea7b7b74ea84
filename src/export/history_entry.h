#pragma once
// This run's entry of the history, from the figures its JSON shows.
#include <optional>

#include "export/statistics_model.h"
#include "history/history.h"

namespace calsum {

// This run's period; none when the period has no date.
std::optional<HistoryPeriod> historyPeriod(const StatisticsModel& model);

}  // namespace calsum
