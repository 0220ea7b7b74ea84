#include "platform/file_lookup.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <string_view>

#include "platform/ascii.h"

namespace calsum {

std::string lookupFile(const std::string& name) {
    struct stat info;
    if (name.empty() || ::lstat(name.c_str(), &info) == 0)
        return name;
    std::size_t slash = name.rfind('/');
    std::string directory = slash == std::string::npos ? "." : name.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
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
        if (!found || candidate < std::string_view(best)) {
            best = std::string(candidate);
            found = true;
        }
    }
    ::closedir(dir);
    if (!found)
        return name;
    return slash == std::string::npos ? best : name.substr(0, slash + 1) + best;
}

bool openTextFileAnyCase(TextReader& reader, const std::string& name) {
    if (openTextFile(reader, name))
        return true;
    if (reader.error != ENOENT)
        return false;
    const std::string match = lookupFile(name);
    return match != name && openTextFile(reader, match);
}

}  // namespace calsum
