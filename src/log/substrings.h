#pragma once
// Substring helpers of the log interpreters, as views of the text; a count that selects
// nothing sensible selects the whole text.
#include <cstdint>
#include <string_view>

namespace calsum {

std::string_view rightOf(std::string_view text, int32_t count);
std::string_view leftOf(std::string_view text, int32_t count);
// Characters start .. start + count (1-based, both included): count + 1 characters.
std::string_view midOf(std::string_view text, int32_t start, int32_t count);

}  // namespace calsum
