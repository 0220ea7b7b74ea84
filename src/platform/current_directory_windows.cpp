/*
 * Gets both paths by calling the system twice, first for the size and then for the text.
 */
#include <windows.h>

#include <vector>

#include "platform/current_directory.h"

namespace calsum {

std::string currentDirectory() {
    const DWORD size = ::GetCurrentDirectoryA(0, nullptr);
    if (size == 0)
        return {};
    std::vector<char> buffer(size);
    const DWORD written = ::GetCurrentDirectoryA(size, buffer.data());
    // size counts the closing null, written does not: "C:\logs" gives 8, then 7. A result of size
    // or more means the directory changed to a longer one between the calls.
    if (written == 0 || written >= size)
        return {};
    return std::string(buffer.data(), written);
}

std::string absolutePath(const std::string& name) {
    const DWORD size = ::GetFullPathNameA(name.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return name;
    std::vector<char> buffer(size);
    const DWORD written = ::GetFullPathNameA(name.c_str(), size, buffer.data(), nullptr);
    if (written == 0 || written >= size)
        return name;
    return std::string(buffer.data(), written);
}

}  // namespace calsum
