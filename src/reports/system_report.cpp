#include "reports/system_report.h"

#include "reports/system_sections.h"

namespace calsum {

void writeSystemReport(Store& store, TextWriter& report) {
    SystemPage page;
    writeUsageStatistics(store, report, page);
    writeFileTables(store, report, page);
}

}  // namespace calsum
