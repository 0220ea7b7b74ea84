#include "log/log_words.h"

#include "core/numbers.h"
#include "log/substrings.h"

namespace calsum {

std::string_view cutWord(WordCutter& cutter, std::string_view separators) {
    std::string_view& rest = cutter.rest;
    const std::size_t start = rest.find_first_not_of(separators);
    if (start == std::string_view::npos) {
        rest.remove_prefix(rest.size());
        return {};
    }
    rest.remove_prefix(start);
    const std::size_t end = rest.find_first_of(separators);
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return word;
}

std::string_view lineText(const std::string& line) {
    const std::string_view text(line);
    return text.substr(0, text.find('\0'));
}

std::string messageOf(std::string_view line) {
    std::string message;
    takeRight(message, line, saturate(static_cast<int64_t>(line.size() - kPrefixLength)));
    return message;
}

}  // namespace calsum
