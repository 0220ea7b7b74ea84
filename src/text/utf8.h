#pragma once
// Texts an operator gives (a title, a file name) arrive in the encoding of the shell: today
// mostly UTF-8, on old boards and on Windows' ANSI code page the PC character set.
#include <string>
#include <string_view>

namespace calsum {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isUtf8(std::string_view text);
// The text itself when it is UTF-8, otherwise read as code page 437.
std::string utf8OrCp437(std::string_view text);

}  // namespace calsum
