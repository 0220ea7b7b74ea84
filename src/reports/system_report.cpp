#include "reports/system_report.h"
namespace calsum {
// Placeholder until the system report lands.
void writeSystemReport(Store&, TextWriter&) {}
}  // namespace calsum
