#pragma once
// The run driver: the order of the phases, the console screens and the exit status.
#include <string>
#include <vector>

#include "core/store.h"

namespace calsum {

// How long a run waits for another run's lock on the history: a minute, less in tests.
inline constexpr int kHistoryLockWaitSeconds = 60;

// arguments[0] is the program name. Returns the exit status; every path returns here.
int runCalsum(Store& store, Console& console, std::vector<std::string> arguments,
              int lockWaitSeconds = kHistoryLockWaitSeconds);

}  // namespace calsum
