#pragma once
#include "core/store.h"

namespace calsum {

void showUsageScreen(Store& store);
// Shows the help screen; returns status 8.
int showHelpScreen(Store& store);

}  // namespace calsum
