#pragma once
// The screens shown once the files are open: the notice and the opening screen.
#include "core/store.h"

namespace calsum {

void showNotice(Store& store);
// Ends in the colour of the line counter.
void showOpeningScreen(Store& store);

}  // namespace calsum
