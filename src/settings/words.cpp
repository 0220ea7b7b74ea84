/*
 * Splits text without copying: the words are views into the caller's text and must not outlive it.
 */
#include "settings/words.h"

namespace calsum {

std::optional<std::string_view> cutWord(std::string_view& rest, std::string_view separators) {
    const std::size_t start = rest.find_first_not_of(separators);
    if (start == std::string_view::npos) {
        rest = {};
        return std::nullopt;
    }
    const std::size_t end = rest.find_first_of(separators, start);
    if (end == std::string_view::npos) {
        std::string_view word = rest.substr(start);
        rest = {};
        return word;
    }
    std::string_view word = rest.substr(start, end - start);
    // With blank separators, "a  b" leaves " b", so a following call with other separators still
    // sees that blank.
    rest.remove_prefix(end + 1);
    return word;
}

}  // namespace calsum
