/*
 * Ties the two halves of the system report together: both write through the same ReportPage, so
 * the tables continue the page numbers that the usage statistics began.
 */
#include "reports/system_report.h"

#include "reports/system_sections.h"

namespace calsum {

void writeSystemReport(const Store& store, const WeekFigures& figures, Console& console,
                       TextWriter& report) {
    const SystemReportInput input{store, figures, console};
    ReportPage page{store.settings, console, report, "System Report"};
    writeUsageStatistics(input, page);
    writeFileTables(input, page);
}

}  // namespace calsum
