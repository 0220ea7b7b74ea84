#pragma once
// The run driver: the order of the phases, the console screens and the exit status.
#include <string>
#include <vector>

#include "core/store.h"

namespace calsum {

// arguments[0] is the program name. Returns the exit status; every path returns here.
int runCalsum(Store& store, Console& console, std::vector<std::string> arguments);

}  // namespace calsum
