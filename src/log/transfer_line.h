#pragma once
#include <cstdint>

#include "core/store.h"

namespace calsum {

// Interprets store.logLine (a line starting with '='); 1 to go on, -1 when the
// TransferTable is full.
int32_t interpretTransferLine(Store& store);

}  // namespace calsum
