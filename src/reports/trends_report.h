#pragma once
// The trends bulletin: the board's last weeks (or months, or periods) for its callers, in
// the reports' framing.
#include "core/store.h"
#include "history/trend_figures.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "text/text_file.h"

namespace calsum {

// clock is the run's one reading, for the "Produced on" line.
void writeTrendsReport(const Store& store, const TrendFigures& trends, const ClockReading& clock,
                       Console& console, TextWriter& report);

}  // namespace calsum
