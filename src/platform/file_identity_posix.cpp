#include <sys/stat.h>

#include <climits>
#include <cstdlib>

#include "platform/file_identity.h"
#include "platform/internal/path_name.h"

namespace calsum {
namespace {

FileIdentity fromStat(const struct stat& info) {
    FileIdentity identity;
    identity.exists = true;
    identity.regular = S_ISREG(info.st_mode);
    identity.device = static_cast<uint64_t>(info.st_dev);
    identity.inode = static_cast<uint64_t>(info.st_ino);
    return identity;
}

std::string resolvedLocation(const std::string& name) {
    const std::string base = baseOf(name);
    const std::string directory = directoryOrCurrent(name);
    if (base.empty())
        return {};
    char resolved[PATH_MAX];
    if (::realpath(directory.c_str(), resolved) == nullptr)
        return {};
    return std::string(resolved) + "/" + base;
}

}  // namespace

FileIdentity identifyFile(const std::string& name) {
    struct stat info;
    if (!name.empty() && ::stat(name.c_str(), &info) == 0)
        return fromStat(info);
    FileIdentity identity;
    identity.location = resolvedLocation(name);
    return identity;
}

FileIdentity identifyOpenFile(const TextReader& reader) {
    struct stat info;
    if (reader.fd >= 0 && ::fstat(reader.fd, &info) == 0)
        return fromStat(info);
    return {};
}

}  // namespace calsum
