#include "log/log_words.h"

#include "core/numbers.h"
#include "log/substrings.h"

namespace calsum {

std::string_view lineText(const std::string& line) {
    const std::string_view text(line);
    return text.substr(0, text.find('\0'));
}

std::string_view messageOf(std::string_view line) {
    return rightOf(line, saturate(static_cast<int64_t>(line.size()) - kPrefixLength));
}

}  // namespace calsum
