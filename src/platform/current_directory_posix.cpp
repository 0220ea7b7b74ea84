/*
 * Asks getcwd for the current directory and puts it before relative names; when it is unknown,
 * they stay as they are.
 */
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/current_directory.h"

namespace calsum {

std::string currentDirectory() {
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        // ERANGE means only that the buffer is too small: 4096 bytes, then 8192, and so on.
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

std::string absolutePath(const std::string& name) {
    if (!name.empty() && name[0] == '/')
        return name;
    const std::string directory = currentDirectory();
    if (directory.empty())
        return name;
    // In the root directory "log" becomes "/log", not "//log".
    return directory.back() == '/' ? directory + name : directory + "/" + name;
}

}  // namespace calsum
