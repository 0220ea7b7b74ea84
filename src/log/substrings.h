#pragma once
// Substring helpers of the log interpreters. Each empties dest, writes the result into
// it and returns the result's first character ('\0' when empty).
#include <cstdint>
#include <string>
#include <string_view>

namespace calsum {

char takeRight(std::string& dest, std::string_view text, int32_t count);
char takeLeft(std::string& dest, std::string_view text, int32_t count);
// Characters start .. start + count (1-based, both included): count + 1 characters.
char takeMid(std::string& dest, std::string_view text, int32_t start, int32_t count);

}  // namespace calsum
