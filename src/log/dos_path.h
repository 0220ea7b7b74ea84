#pragma once
// File names as DOS would split a path: drive, directory, name and extension.
#include <string_view>

#include "core/name_index.h"

namespace calsum {

constexpr std::size_t kBaseNameChars = 8;
constexpr std::size_t kExtensionChars = 4;

struct DosFileName {
    std::string_view base;       // at most kBaseNameChars characters
    std::string_view extension;  // from the last '.' with its dot, at most kExtensionChars
};

// The file name of a path, the drive ("C:") and the directories ('\' or '/') dropped.
DosFileName dosFileName(std::string_view path);
// The same for a path that lies within line, found 16 bytes at a time from its end
// when the path starts 16 bytes or more into the line.
DosFileName dosFileName(std::string_view path, std::string_view line);

// The key of the path's file name lowered as the file tables keep it, base and extension
// back to back, put together in two words; path lies within line.
NameKey loweredFileNameKey(std::string_view path, std::string_view line);
// The same, looked up in known by the path's last 16 bytes where those alone make the key.
NameKey loweredFileNameKey(ChunkKeys& known, std::string_view path, std::string_view line);

}  // namespace calsum
