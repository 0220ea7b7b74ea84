#pragma once
#include "core/run_end.h"
#include "core/store.h"

namespace calsum {

// Once the configuration file and the switches are read: a report without a name, or named
// "nul" in any case (DOS's null device), is off, and so is a trends bulletin named "nul".
// When a report is off for want of a name and nothing at all is then written, the run ends
// before the log is opened, with the no-report screen of its mode (status 5 without a
// configuration file, else 7).
RunEnd settleReportNames(Store& store, Console& console);

}  // namespace calsum
