#pragma once
// Substring helpers of the log interpreters. Each take* empties dest, writes the result
// into it and returns the result's first character ('\0' when empty); the *Of forms
// select the same characters as a view of the text, for the work done on every line.
#include <cstdint>
#include <string>
#include <string_view>

namespace calsum {

std::string_view rightOf(std::string_view text, int32_t count);
std::string_view leftOf(std::string_view text, int32_t count);
// Characters start .. start + count (1-based, both included): count + 1 characters.
std::string_view midOf(std::string_view text, int32_t start, int32_t count);

char takeRight(std::string& dest, std::string_view text, int32_t count);
char takeLeft(std::string& dest, std::string_view text, int32_t count);
char takeMid(std::string& dest, std::string_view text, int32_t start, int32_t count);

}  // namespace calsum
