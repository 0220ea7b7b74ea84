#include "log/substrings.h"
namespace calsum {
char takeRight(std::string& dest, std::string_view, int32_t) { dest.clear(); return '\0'; }
char takeLeft(std::string& dest, std::string_view, int32_t) { dest.clear(); return '\0'; }
char takeMid(std::string& dest, std::string_view, int32_t, int32_t) { dest.clear(); return '\0'; }
}  // namespace calsum
