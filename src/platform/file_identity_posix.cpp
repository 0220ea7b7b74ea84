/*
 * Fills a FileIdentity from stat or, for an open reader, from fstat on its descriptor. The
 * location is worked out separately from the name, so a missing file still has one.
 */
#include <sys/stat.h>

#include <climits>
#include <cstdlib>

#include "platform/file_identity.h"
#include "platform/internal/link_target.h"
#include "platform/internal/path_name.h"

namespace calsum {
namespace {

void takeStat(FileIdentity& identity, const struct stat& info) {
    identity.exists = true;
    identity.regular = S_ISREG(info.st_mode);
    identity.device = static_cast<uint64_t>(info.st_dev);
    identity.inode = static_cast<uint64_t>(info.st_ino);
}

// Only the directory goes through realpath, which needs an existing path; the base may be missing.
// With "out/a.txt" and out resolving to /srv/out, the result is "/srv/out/a.txt".
std::string resolvedLocation(const std::string& name) {
    const std::string followed = followLinks(name);
    const std::string base = baseOf(followed);
    if (base.empty())
        return {};
    char resolved[PATH_MAX];
    if (::realpath(directoryOrCurrent(followed).c_str(), resolved) == nullptr)
        return {};
    return std::string(resolved) + "/" + base;
}

}  // namespace

FileIdentity identifyFile(const std::string& name) {
    FileIdentity identity;
    struct stat info;
    if (!name.empty() && ::stat(name.c_str(), &info) == 0)
        takeStat(identity, info);
    identity.location = resolvedLocation(name);
    return identity;
}

FileIdentity identifyOpenFile(const TextReader& reader, const std::string& name) {
    FileIdentity identity;
    struct stat info;
    // The descriptor still tells the file being read if its name has since been replaced.
    if (reader.fd >= 0 && ::fstat(reader.fd, &info) == 0)
        takeStat(identity, info);
    identity.location = resolvedLocation(name);
    return identity;
}

}  // namespace calsum
