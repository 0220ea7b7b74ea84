#pragma once
// Cutting log lines into words the way the board's log is laid out: a 23-character
// prefix, then the message; words taken from one running position, as strtok takes them.
#include <cstddef>
#include <string>
#include <string_view>

namespace calsum {

constexpr std::size_t kPrefixLength = 23;

// The running position; it views text that must outlive it.
struct WordCutter {
    std::string_view rest;
};

// Skips leading separators, takes the text up to the next separator and steps over
// that one separator. Empty once nothing but separators is left.
std::string_view cutWord(WordCutter& cutter, std::string_view separators);

// The line's text: a NUL ends it.
std::string_view lineText(const std::string& line);

// The message of a line longer than the prefix: the line from column 23 to its end.
std::string messageOf(std::string_view line);

}  // namespace calsum
