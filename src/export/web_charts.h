#pragma once
// The page's charts: inline SVG bar charts drawn from the model, each an image with a
// title and a text alternative.
#include <optional>
#include <string>
#include <vector>

#include "export/statistics_model.h"

namespace calsum {

// Minutes of use per hour, with the busiest hour marked and a line at the hour capacity.
std::string minutesChart(const StatisticsModel& model);
// Utilisation per hour against the capacity, coloured by the system report's 5 % bands.
std::string percentChart(const StatisticsModel& model);
// Downloads and uploads by transfer protocol.
std::string protocolChart(const StatisticsModel& model);

// One bar of a chart over periods: a figure, perhaps with a second one inside it.
struct TrendBar {
    std::string label;            // shown under the bar, escaped
    std::string tooltip;          // escaped
    std::optional<double> value;  // none: no bar
    std::optional<double> inner;
    bool current = false;  // this run's period, marked
};
// A figure over periods, oldest first.
std::string trendChart(const std::string& id, const std::string& title,
                       const std::string& description, const std::vector<TrendBar>& bars,
                       const char* suffix);

}  // namespace calsum
