#pragma once
#include "export/statistics_model.h"
#include "history/history.h"
#include "history/trend_figures.h"
#include "text/text_file.h"

namespace calsum {

// The model as one self-contained HTML5 page: inline styles and SVG charts, no script and
// nothing loaded from anywhere else. With a history (this run's period among its periods),
// a Trends section shows the trends made from it, and the summary the changes on earlier
// periods.
void writeWebPage(const StatisticsModel& model, const History* history, const TrendFigures& trends,
                  TextWriter& out);

}  // namespace calsum
