#include <windows.h>

#include "platform/file_lookup.h"
#include "platform/internal/path_name.h"

namespace calsum {

// The file system itself finds names ignoring case; the lookup gives the name as the
// directory holds it.
std::string lookupFile(const std::string& name) {
    if (name.empty() || baseOf(name).empty() || name.find_first_of("*?") != std::string::npos)
        return name;
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA(name.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return name;
    ::FindClose(search);
    return directoryOf(name) + found.cFileName;
}

}  // namespace calsum
