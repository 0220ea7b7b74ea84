#pragma once
#include "core/run_end.h"
#include "core/store.h"

namespace calsum {

// Reads store.settings.configFileName; may end the run with status 7.
RunEnd readConfigFile(Store& store, Console& console);
// The texts of a configuration file that names no report; status 7.
int noReportNamed(Console& console);

}  // namespace calsum
