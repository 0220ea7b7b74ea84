#pragma once
#include <cstdint>
#include <string_view>

#include "core/store.h"
#include "log/log_words.h"

namespace calsum {

// Interprets a line starting with '=', its text (no NUL); 1 to go on, -1 when the
// TransferTable is full.
int32_t interpretTransferLine(Store& store, std::string_view line);
// The same for store.logLine, a line set by hand: its text ends at a NUL.
inline int32_t interpretTransferLine(Store& store) {
    return interpretTransferLine(store, lineText(store.logLine));
}

}  // namespace calsum
