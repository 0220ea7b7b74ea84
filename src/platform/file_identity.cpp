#include "platform/file_identity.h"

namespace calsum {

bool sameFile(const FileIdentity& a, const FileIdentity& b) {
    if (a.exists != b.exists)
        return false;
    if (a.exists)
        return a.regular && b.regular && a.device == b.device && a.inode == b.inode;
    return !a.location.empty() && a.location == b.location;
}

}  // namespace calsum
