#pragma once
#include <cstdint>
#include <string_view>

#include "core/store.h"
#include "log/log_words.h"

namespace calsum {

// Interprets a line starting with '=', its text (no NUL): 1 to go on, -1 when the
// TransferTable is full; after a download past the caller's list, the caller's download
// count (above the list's 200) to go on. The input phase says what the last two mean.
int32_t interpretTransferLine(Store& store, std::string_view line);

// Gives the transfer records read since the last call their callers' names.
void nameTransferCallers(Store& store);

}  // namespace calsum
