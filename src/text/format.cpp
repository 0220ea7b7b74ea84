/*
 * Formats printf-style into a std::string, trying a 256-byte stack buffer first and formatting a
 * second time only when the text is longer.
 */
#include "text/format.h"

#include <cstdio>

namespace calsum {

std::string formatTextV(const char* format, va_list args) {
    char small[256];
    va_list copy;
    // The first pass uses up the copy, leaving args unread for the second.
    va_copy(copy, args);
    int needed = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (needed < 0)
        return {};
    if (static_cast<std::size_t>(needed) < sizeof small)
        return std::string(small, static_cast<std::size_t>(needed));
    // One byte more than the text, for vsnprintf's closing NUL.
    std::string text(static_cast<std::size_t>(needed) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<std::size_t>(needed));
    return text;
}

std::string formatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatTextV(format, args);
    va_end(args);
    return text;
}

}  // namespace calsum
