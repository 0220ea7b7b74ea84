#pragma once
// The page's tables, with the columns of the reports they mirror.
#include <string>
#include <vector>

#include "export/statistics_model.h"
#include "history/history.h"

namespace calsum {

// The user report's caller table with its totals row.
std::string callerTable(const StatisticsModel& model);
std::string uploadTable(const StatisticsModel& model);
std::string downloadTable(const StatisticsModel& model);
// One of the system report's file tables with its protocol columns.
std::string fileTable(const std::vector<FileFigures>& files, const char* id, const char* caption,
                      const char* countHeading);
std::string protocolTable(const StatisticsModel& model);
// The ten most downloaded files, the ten callers with the most minutes, the busiest hours.
std::string topTables(const StatisticsModel& model);
// Every period of the history, newest first; current is this run's, when it has one.
std::string periodTable(const History& history, const HistoryPeriod* current);

}  // namespace calsum
