#include "log/substrings.h"

namespace calsum {
namespace {

char firstCharacter(const std::string& text) {
    return text.empty() ? '\0' : text.front();
}

// The whole text stands in for a count that selects nothing sensible.
bool wholeText(std::string_view text, int32_t count) {
    return count <= 0 || static_cast<uint64_t>(count) > text.size();
}

}  // namespace

char takeRight(std::string& dest, std::string_view text, int32_t count) {
    if (wholeText(text, count))
        dest.assign(text);
    else
        dest.assign(text.substr(text.size() - static_cast<std::size_t>(count)));
    return firstCharacter(dest);
}

char takeLeft(std::string& dest, std::string_view text, int32_t count) {
    if (wholeText(text, count))
        dest.assign(text);
    else
        dest.assign(text.substr(0, static_cast<std::size_t>(count)));
    return firstCharacter(dest);
}

char takeMid(std::string& dest, std::string_view text, int32_t start, int32_t count) {
    const int64_t length = static_cast<int64_t>(text.size());
    const int64_t offset = int64_t{start} - 1;
    if (start < 1 || count <= 0 || length < offset || length < offset + count)
        dest.assign(text);
    else  // count + 1 characters, fewer when the text ends first
        dest.assign(text.substr(static_cast<std::size_t>(offset),
                                static_cast<std::size_t>(int64_t{count} + 1)));
    return firstCharacter(dest);
}

}  // namespace calsum
