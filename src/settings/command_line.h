#pragma once
#include <string>
#include <vector>

#include "core/run_end.h"
#include "core/store.h"

namespace calsum {

// arguments[0] is the program name and never examined. May end the run with status 5.
RunEnd parseCommandLine(Store& store, Console& console, std::vector<std::string>& arguments);
// Shows the error screen of the code; returns status 5.
int commandLineError(Store& store, Console& console, char code);

}  // namespace calsum
