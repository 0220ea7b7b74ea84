#pragma once
// File names as DOS would split a path: drive, directory, name and extension.
#include <string_view>

namespace calsum {

constexpr std::size_t kBaseNameChars = 8;
constexpr std::size_t kExtensionChars = 4;

struct DosFileName {
    std::string_view base;       // at most kBaseNameChars characters
    std::string_view extension;  // from the last '.' with its dot, at most kExtensionChars
};

// The file name of a path, the drive ("C:") and the directories ('\' or '/') dropped.
DosFileName dosFileName(std::string_view path);

}  // namespace calsum
