#pragma once
// File names as DOS would split a path: drive, directory, name and extension.
#include <string>
#include <string_view>

namespace calsum {

// The base name (at most 8 characters) and the extension from the last '.' with its
// dot (at most 4 characters); the drive ("C:") and the directories ('\' or '/') dropped.
std::string dosFileName(std::string_view path);

}  // namespace calsum
