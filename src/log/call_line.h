#pragma once
#include <cstdint>
#include <string_view>

#include "core/store.h"
#include "log/log_words.h"

namespace calsum {

// Interprets a line starting with '+', its text (no NUL): 1 to go on, -1 when the
// UserTable is full (the input phase says so).
int32_t interpretCallLine(Store& store, std::string_view line, bool firstCallLine);
// Looks a caller's name up among the earlier slots and merges on a match; otherwise the
// tentative slot takes the name (name may be that slot's name already).
void findCaller(Store& store, std::string_view name);

}  // namespace calsum
