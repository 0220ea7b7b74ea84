#pragma once
// The screens shown once the files are open: the notice and the opening screen.
#include "core/store.h"

namespace calsum {

void showNotice(Console& console);
// Ends in the colour of the line counter.
void showOpeningScreen(Store& store, Console& console);

}  // namespace calsum
