#pragma once
#include <cstdint>
#include <string_view>

#include "core/store.h"
#include "log/log_words.h"

namespace calsum {

// Interprets a line starting with '=', its text (no NUL): 1 to go on, kDownloadPastList to
// go on after a download past the caller's list, -1 when the TransferTable is full. The
// input phase says what the last two mean.
inline constexpr int32_t kDownloadPastList = 2;
int32_t interpretTransferLine(Store& store, std::string_view line);

}  // namespace calsum
