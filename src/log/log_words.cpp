#include "log/log_words.h"

namespace calsum {

std::string_view lineText(const std::string& line) {
    const std::string_view text(line);
    return text.substr(0, text.find('\0'));
}

std::string_view messageOf(std::string_view line) {
    // The last line.size() - 23 characters, as takeRight gives them, without a copy.
    return line.size() > kPrefixLength ? line.substr(kPrefixLength) : line;
}

}  // namespace calsum
