#pragma once
#include "export/statistics_model.h"
#include "text/text_file.h"

namespace calsum {

// The model as one JSON object ("calsum-statistics/1"), UTF-8, indented by two blanks.
void writeStatisticsJson(const StatisticsModel& model, TextWriter& out);

}  // namespace calsum
