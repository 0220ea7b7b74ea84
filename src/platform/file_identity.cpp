/*
 * Compares files by device and inode first, then by resolved location, which also covers outputs
 * not created yet.
 */
#include "platform/file_identity.h"

namespace calsum {

FileIdentity identifyFileFoundAs(const std::string& name, const std::string& found) {
    FileIdentity identity = identifyFile(found);
    if (found != name)
        identity.location = identifyFile(name).location;
    return identity;
}

bool sameFile(const FileIdentity& a, const FileIdentity& b) {
    if (a.exists && b.exists && a.regular && b.regular && a.device == b.device &&
        a.inode == b.inode)
        return true;
    // Two names for one device stop here, before their equal locations could match.
    if ((a.exists && !a.regular) || (b.exists && !b.regular))
        return false;
    return !a.location.empty() && a.location == b.location;
}

}  // namespace calsum
