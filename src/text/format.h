#pragma once
// printf-style formatting into a std::string (report bytes follow printf rules).
#include <cstdarg>
#include <string>

namespace calsum {

std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatTextV(const char* format, va_list args);

}  // namespace calsum
