#pragma once
// Cutting log lines into words the way the board's log is laid out: a 23-character
// prefix, then the message; words taken from one running position, as strtok takes them.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/words.h"

namespace calsum {

constexpr std::size_t kPrefixLength = 23;

// The line's text: a NUL ends it.
std::string_view lineText(const std::string& line);

// The message of a line longer than the prefix: the line from column 23 to its end.
std::string_view messageOf(std::string_view line);

}  // namespace calsum
