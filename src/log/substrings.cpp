#include "log/substrings.h"

namespace calsum {
namespace {

// The whole text stands in for a count that selects nothing sensible.
bool wholeText(std::string_view text, int32_t count) {
    return count <= 0 || static_cast<uint64_t>(count) > text.size();
}

}  // namespace

std::string_view rightOf(std::string_view text, int32_t count) {
    return wholeText(text, count) ? text
                                  : text.substr(text.size() - static_cast<std::size_t>(count));
}

std::string_view leftOf(std::string_view text, int32_t count) {
    return wholeText(text, count) ? text : text.substr(0, static_cast<std::size_t>(count));
}

std::string_view midOf(std::string_view text, int32_t start, int32_t count) {
    const int64_t length = static_cast<int64_t>(text.size());
    const int64_t offset = int64_t{start} - 1;
    if (start < 1 || count <= 0 || length < offset || length < offset + count)
        return text;
    // count + 1 characters, fewer when the text ends first
    return text.substr(static_cast<std::size_t>(offset),
                       static_cast<std::size_t>(int64_t{count} + 1));
}

}  // namespace calsum
