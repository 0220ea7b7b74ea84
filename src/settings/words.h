#pragma once
// Cuts a line into words the way C's strtok does, so that the configuration lines keep
// their historical quirks (a separator set per word, one separator consumed per word).
#include <optional>
#include <string_view>

namespace calsum {

// Skips leading separators, takes the text up to the next separator and steps over that
// one separator. Nothing (and rest left empty) when only separators remain.
std::optional<std::string_view> cutWord(std::string_view& rest, std::string_view separators);

}  // namespace calsum
