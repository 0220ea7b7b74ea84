#pragma once
// File names as DOS would split a path: drive, directory, name and extension.
#include <string_view>

namespace calsum {

struct DosFileName {
    std::string_view base;       // at most 8 characters
    std::string_view extension;  // from the last '.' with its dot, at most 4 characters
};

// The file name of a path, the drive ("C:") and the directories ('\' or '/') dropped.
DosFileName dosFileName(std::string_view path);

}  // namespace calsum
