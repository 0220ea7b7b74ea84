#pragma once
// The caller table of the user report and the totals under it.
#include "reports/user_page.h"

namespace calsum {

// Lists every caller with minutes and a name, in the caller sort's order.
void writeCallerTable(UserReportPage& page);
// The totals line, with the call total lowered for unnamed slots that have minutes.
void writeTotals(UserReportPage& page);

}  // namespace calsum
