#pragma once
#include "export/statistics_model.h"
#include "text/text_file.h"

namespace calsum {

// The model as one self-contained HTML5 page: inline styles and SVG charts, no script and
// nothing loaded from anywhere else.
void writeWebPage(const StatisticsModel& model, TextWriter& out);

}  // namespace calsum
