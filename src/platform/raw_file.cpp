#include "platform/raw_file.h"

#include <cerrno>

#include "platform/internal/system_file.h"

namespace calsum {
namespace {

constexpr std::size_t kChunk = 1 << 16;

bool readAll(int fd, std::size_t maxBytes, std::string& bytes, int& error) {
    bytes.clear();
    for (;;) {
        const std::size_t used = bytes.size();
        bytes.resize(used + kChunk);
        const long long n = readFromFile(fd, bytes.data() + used, kChunk, error);
        bytes.resize(used + (n > 0 ? static_cast<std::size_t>(n) : 0));
        if (n == 0)
            return true;
        if (n < 0)
            return false;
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
        return readAll(standardInputForReading(), maxBytes, bytes, error);
    const int fd = openFileForReading(name, error);
    if (fd < 0)
        return false;
    const bool read = readAll(fd, maxBytes, bytes, error);
    int ignored = 0;
    closeFile(fd, ignored);
    return read;
}

}  // namespace calsum
