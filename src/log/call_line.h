#pragma once
#include <cstdint>

#include "core/store.h"

namespace calsum {

// Interprets store.logLine (a line starting with '+'); 1 to go on, -1 when the
// UserTable is full.
int32_t interpretCallLine(Store& store, bool firstCallLine);
// Looks the tentative slot's name up among the earlier slots and merges on a match.
void findCaller(Store& store);

}  // namespace calsum
