/*
 * Finds a file's case-blind match by scanning its directory.
 */
#include <dirent.h>
#include <sys/stat.h>

#include <string_view>

#include "platform/file_lookup.h"
#include "platform/internal/path_name.h"
#include "text/ascii.h"

namespace calsum {

std::string lookupFile(const std::string& name) {
    struct stat info;
    // lstat does not follow links, so a dangling link counts as present and keeps its name.
    if (name.empty() || ::lstat(name.c_str(), &info) == 0)
        return name;
    const std::string base = baseOf(name);
    const std::string directory = directoryOrCurrent(name);
    if (base.empty())
        return name;
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr)
        return name;
    std::string best;
    bool found = false;
    while (struct dirent* entry = ::readdir(dir)) {
        std::string_view candidate(entry->d_name);
        if (!equalIgnoringCase(candidate, base))
            continue;
        // readdir promises no order, so the smallest name wins: "LOG.TXT" before "Log.txt", as 'O'
        // is 0x4F and 'o' 0x6F.
        if (!found || candidate < std::string_view(best)) {
            best = std::string(candidate);
            found = true;
        }
    }
    ::closedir(dir);
    if (!found)
        return name;
    return directoryOf(name) + best;
}

}  // namespace calsum
