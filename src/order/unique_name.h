#pragma once
// The downloads list's scratch-file name: DLTMPAA.AAA, DLTMPAA.AAB, ..., DLTMPZZ.ZZZ.
#include <cstdint>
#include <string>

#include "platform/text_file.h"

namespace calsum {

inline constexpr const char* kUniqueNamePattern = "DLTMPXXXXXX";
inline constexpr int32_t kUniqueNameCount = 26 * 26 * 26 * 26 * 26;

// The name with the given position in the sequence (0 to kUniqueNameCount - 1).
std::string uniqueListName(int32_t index);
// Creates the first name of the sequence that no file or link holds, never opening an
// existing one. On failure name is the name that could not be created, or the pattern
// when every name is taken.
bool createUniqueListFile(TextWriter& writer, std::string& name);

}  // namespace calsum
