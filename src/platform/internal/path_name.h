#pragma once
// A file name as its directory part (up to and with the last separator) and its base.
// Windows also separates with '\' and after a drive's ':'.
#include <string>

namespace calsum {

// Each system's own (path_name_posix.cpp, path_name_windows.cpp).
bool isPathSeparator(char c);

inline std::size_t baseStart(const std::string& name) {
    std::size_t i = name.size();
    while (i > 0 && !isPathSeparator(name[i - 1])) --i;
    return i;
}

// Empty for a name in the current directory.
inline std::string directoryOf(const std::string& name) {
    return name.substr(0, baseStart(name));
}

// The directory to look in: "." for the current one.
inline std::string directoryOrCurrent(const std::string& name) {
    std::string directory = directoryOf(name);
    return directory.empty() ? "." : directory;
}

inline std::string baseOf(const std::string& name) {
    return name.substr(baseStart(name));
}

}  // namespace calsum
