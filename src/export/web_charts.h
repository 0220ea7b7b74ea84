#pragma once
// The page's charts: inline SVG bar charts drawn from the model, each an image with a
// title and a text alternative.
#include <string>

#include "export/statistics_model.h"

namespace calsum {

// Minutes of use per hour, with the busiest hour marked and a line at the hour capacity.
std::string minutesChart(const StatisticsModel& model);
// Utilisation per hour against the capacity, coloured by the system report's 5 % bands.
std::string percentChart(const StatisticsModel& model);
// Downloads and uploads by transfer protocol.
std::string protocolChart(const StatisticsModel& model);

}  // namespace calsum
