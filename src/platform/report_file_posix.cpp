#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/internal/report_replacement.h"

namespace calsum {
namespace {

// A call that gives 0 (or more) when it succeeded, and otherwise sets errno.
bool succeeded(long result, int& error) {
    if (result >= 0)
        return true;
    error = errno;
    return false;
}

// The names of a file's extended attributes; none where the file system keeps none.
bool attributeNames(long (*list)(const void* file, char* names, std::size_t size), const void* file,
                    std::vector<std::string>& names, int& error) {
    names.clear();
    for (;;) {
        const long size = list(file, nullptr, 0);
        if (size < 0 && (errno == ENOTSUP || errno == ENOSYS))
            return true;
        if (!succeeded(size, error))
            return false;
        std::vector<char> buffer(static_cast<std::size_t>(size));
        const long got = list(file, buffer.data(), buffer.size());
        if (got < 0 && errno == ERANGE)
            continue;  // they grew meanwhile
        if (!succeeded(got, error))
            return false;
        for (long at = 0; at < got;) {
            names.emplace_back(buffer.data() + at);
            at += static_cast<long>(names.back().size()) + 1;
        }
        return true;
    }
}

long listByName(const void* file, char* names, std::size_t size) {
    return ::listxattr(static_cast<const char*>(file), names, size);
}

long listByDescriptor(const void* file, char* names, std::size_t size) {
    return ::flistxattr(*static_cast<const int*>(file), names, size);
}

bool copyAttribute(int fd, const std::string& target, const std::string& name, int& error) {
    for (;;) {
        const long size = ::getxattr(target.c_str(), name.c_str(), nullptr, 0);
        if (!succeeded(size, error))
            return false;
        std::vector<char> value(static_cast<std::size_t>(size));
        const long got = ::getxattr(target.c_str(), name.c_str(), value.data(), value.size());
        if (got < 0 && errno == ERANGE)
            continue;
        return succeeded(got, error) && succeeded(::fsetxattr(fd, name.c_str(), value.data(),
                                                              static_cast<std::size_t>(got), 0),
                                                  error);
    }
}

// The old file's extended attributes (its access ACL among them) on the new file, and no
// other: one it inherited from its directory is removed.
bool copyAttributes(int fd, const std::string& target, int& error) {
    std::vector<std::string> old, inherited;
    if (!attributeNames(listByName, target.c_str(), old, error) ||
        !attributeNames(listByDescriptor, &fd, inherited, error))
        return false;
    for (const std::string& name : inherited) {
        if (std::find(old.begin(), old.end(), name) == old.end() &&
            !succeeded(::fremovexattr(fd, name.c_str()), error))
            return false;
    }
    for (const std::string& name : old) {
        if (!copyAttribute(fd, target, name, error))
            return false;
    }
    return true;
}

}  // namespace

TargetKind examineTarget(const std::string& target) {
    struct stat info;
    if (::lstat(target.c_str(), &info) != 0)
        return TargetKind::none;
    return S_ISREG(info.st_mode) ? TargetKind::regular : TargetKind::other;
}

bool mayWriteFile(const std::string& target, int& error) {
    return succeeded(::access(target.c_str(), W_OK), error);
}

int openUnnamedFile(const std::string& directory) {
#ifdef O_TMPFILE
    // Where the file system offers none, the caller makes a named file instead.
    return ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
    (void)directory;
    return -1;
#endif
}

bool nameUnnamedFile(int fd, const std::string& name, int& error) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    error = errno;
#ifdef AT_EMPTY_PATH
    if (error == ENOENT &&
        ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)  // no /proc mounted
        return true;
    if (error == ENOENT)
        error = errno;
#endif
    return false;
}

bool giveAttributesOf(int fd, const std::string& target, int& error) {
    struct stat old, made;
    if (!succeeded(::stat(target.c_str(), &old), error) || !succeeded(::fstat(fd, &made), error))
        return false;
    if ((old.st_uid != made.st_uid || old.st_gid != made.st_gid) &&
        !succeeded(::fchown(fd, old.st_uid, old.st_gid), error))
        return false;
    // The mode last: the access ACL and the group bits must agree, as they did.
    return copyAttributes(fd, target, error) && succeeded(::fchmod(fd, old.st_mode & 07777), error);
}

bool creationRefused(int error) {
    return error == EACCES || error == EROFS;
}

}  // namespace calsum
