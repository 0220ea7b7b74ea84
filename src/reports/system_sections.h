#pragma once
// The two halves of the system report, written on its pages, and the hourly
// computations that shape its graphs.
#include <array>
#include <cstdint>

#include "core/store.h"
#include "figures/week_figures.h"
#include "platform/console.h"
#include "reports/framing.h"
#include "text/text_file.h"

namespace calsum {

// What the system report is written from, and where its progress marks go.
struct SystemReportInput {
    const Store& store;
    const WeekFigures& figures;
    Console& console;
};

// From the head through the minutes-per-hour graph; page 2 is current afterwards.
void writeUsageStatistics(const SystemReportInput& input, ReportPage& page);
// The download and upload tables, the transfer method totals and the end of the report.
void writeFileTables(const SystemReportInput& input, ReportPage& page);

// "Percentage of use per hour", through the line after its hour labels.
void writePercentGraph(const SystemReportInput& input, TextWriter& report);
// "Number of Minutes called per Hour", through the empty line after its hour labels.
void writeMinutesGraph(const SystemReportInput& input, TextWriter& report);

// The fall from one minutes-graph row to the next.
int64_t minutesGraphStep(int64_t firstRow, int32_t dayCount);

}  // namespace calsum
