#include "platform/raw_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace calsum {
namespace {

constexpr std::size_t kChunk = 1 << 16;

bool readAll(int fd, std::size_t maxBytes, std::string& bytes, int& error) {
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        error = EISDIR;
        return false;
    }
    bytes.clear();
    for (;;) {
        const std::size_t used = bytes.size();
        bytes.resize(used + kChunk);
        ssize_t n = ::read(fd, bytes.data() + used, kChunk);
        bytes.resize(used + (n > 0 ? static_cast<std::size_t>(n) : 0));
        if (n == 0)
            return true;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = errno;
            return false;
        }
        if (bytes.size() > maxBytes) {
            error = EFBIG;
            return false;
        }
    }
}

}  // namespace

bool readRawFile(const std::string& name, std::size_t maxBytes, std::string& bytes, int& error) {
    error = 0;
    if (name == "-")
        return readAll(STDIN_FILENO, maxBytes, bytes, error);
    int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    const bool read = readAll(fd, maxBytes, bytes, error);
    ::close(fd);
    return read;
}

}  // namespace calsum
