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

// The cut itself: skips leading separators, takes the text up to the next separator and
// steps over that one separator; empty (and rest used up) when only separators remain.
// findEnd(rest, start) gives the first separator from start on, or rest.size().
template <typename IsSeparator, typename FindEnd>
inline std::string_view cutWordWith(std::string_view& rest, IsSeparator isSeparator,
                                    FindEnd findEnd) {
    std::size_t start = 0;
    while (start < rest.size() && isSeparator(rest[start])) ++start;
    const std::size_t end = findEnd(rest, start);
    const std::string_view word(rest.data() + start, end - start);  // start <= end <= size
    rest.remove_prefix(end < rest.size() ? end + 1 : rest.size());
    return word;
}

// The first separator in text from position from on, or text.size().
template <typename IsSeparator>
inline std::size_t findSeparator(std::string_view text, std::size_t from, IsSeparator isSeparator) {
    while (from < text.size() && !isSeparator(text[from])) ++from;
    return from;
}

inline std::string_view cutWord(std::string_view& rest, std::string_view separators) {
    const auto isSeparator = [separators](char c) {
        return words_detail::isSeparator(c, separators);
    };
    return cutWordWith(rest, isSeparator, [isSeparator](std::string_view text, std::size_t from) {
        return findSeparator(text, from, isSeparator);
    });
}

}  // namespace calsum
