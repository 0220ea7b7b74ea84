#pragma once
// The reason lines of file errors.
#include <string>

namespace calsum {

// The system's text for an error number, as strerror gives it in the C locale
// ("No such file or directory").
std::string errorText(int error);

}  // namespace calsum
