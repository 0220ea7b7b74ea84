#pragma once
#include "core/store.h"

namespace calsum {

void showUsageScreen(Console& console);
// Shows the help screen; returns status 8.
int showHelpScreen(Console& console);

}  // namespace calsum
