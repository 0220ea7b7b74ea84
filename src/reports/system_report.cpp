/*
 * Shares one page state between both halves of the system report, so the file tables are handed
 * page 2 as current.
 */
#include "reports/system_report.h"

#include "reports/system_sections.h"

namespace calsum {

void writeSystemReport(const Store& store, const WeekFigures& figures, Console& console,
                       TextWriter& report) {
    SystemPage page;
    const SystemReportInput input{store, figures, console};
    writeUsageStatistics(input, report, page);
    writeFileTables(input, report, page);
}

}  // namespace calsum
