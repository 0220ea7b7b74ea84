#pragma once
// The caller table of the user report and the totals under it.
#include <cstdint>

#include "reports/user_page.h"

namespace calsum {

// Lists every caller with minutes and a name, lowering totalCalls for unnamed slots that
// have minutes; gives back the number of incomplete logons.
int32_t writeCallerTable(UserReportPage& page);
void writeTotals(UserReportPage& page, int32_t incompleteLogons);

}  // namespace calsum
