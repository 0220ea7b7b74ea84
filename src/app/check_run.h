#pragma once
// --check: what a run with these settings would read and write, and the configuration
// file's doubtful lines, without touching an output or reading a line of the log.
#include "app/run_files.h"
#include "core/run_end.h"
#include "core/store.h"

namespace calsum {

// After the settings were read (settingsEnd: how that ended): the plan on standard output,
// the log opened and the outputs checked as a run would, then the configuration file's
// faulty lines. The status a run would end with; 0 when it would start.
int checkRun(Store& store, Console& console, RunFiles& files, RunEnd settingsEnd);

}  // namespace calsum
