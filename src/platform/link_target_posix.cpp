#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "platform/internal/link_target.h"
#include "platform/internal/path_name.h"

namespace calsum {
namespace {

constexpr int kMostLinks = 40;  // as the kernel follows them

}  // namespace

std::string followLinks(const std::string& name) {
    std::string current = name;
    for (int link = 0; link < kMostLinks; ++link) {
        struct stat info;
        if (current.empty() || current.back() == '/' || ::lstat(current.c_str(), &info) != 0 ||
            !S_ISLNK(info.st_mode))
            return current;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(current.c_str(), target, sizeof target);
        if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target)
            return current;
        const std::string text(target, static_cast<std::size_t>(length));
        // A relative target is relative to the directory that holds the link.
        current = text.front() == '/' ? text : directoryOf(current) + text;
    }
    return current;
}

}  // namespace calsum
