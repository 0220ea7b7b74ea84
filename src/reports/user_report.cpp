#include "reports/user_report.h"
namespace calsum {
// Placeholder until the user report lands.
void writeUserReport(Store&, TextWriter&, DownloadsList& list) { removeDownloadsList(list); }
}  // namespace calsum
