#pragma once
// Cutting text into words the way C's strtok does, from one running position: each
// step has its own separator set, which keeps the historical quirks of the log and
// configuration lines.
#include <string_view>

namespace calsum {

namespace words_detail {
// Sets hold a handful of characters: a plain loop beats a library search, which would
// scan the set once per character of the text.
inline bool isSeparator(char c, std::string_view separators) {
    for (char separator : separators)
        if (c == separator)
            return true;
    return false;
}
}  // namespace words_detail

// Skips leading separators, takes the text up to the next separator and steps over that
// one separator. Empty (and rest used up) when only separators remain.
inline std::string_view cutWord(std::string_view& rest, std::string_view separators) {
    std::size_t start = 0;
    while (start < rest.size() && words_detail::isSeparator(rest[start], separators)) ++start;
    std::size_t end = start;
    while (end < rest.size() && !words_detail::isSeparator(rest[end], separators)) ++end;
    const std::string_view word = rest.substr(start, end - start);
    rest.remove_prefix(end < rest.size() ? end + 1 : rest.size());
    return word;
}

}  // namespace calsum
