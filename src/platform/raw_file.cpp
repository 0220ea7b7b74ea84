/*
 * Reads a named file or standard input as blocks of raw bytes under a size limit. The limit is
 * checked against a plain file's size on opening and again against the running total on each
 * block, which also covers pipes and growing files.
 */
#include "platform/raw_file.h"

#include <cerrno>
#include <cstdint>

#include "platform/internal/system_file.h"

namespace calsum {

bool openRawFile(RawFile& file, const std::string& name, std::size_t maxBytes, int& error) {
    error = 0;
    file = RawFile{};
    file.limit = maxBytes;
    if (name == "-") {
        file.fd = standardInputForReading();
        file.standardInput = true;
        return true;
    }
    file.fd = openFileForReading(name, error);
    if (file.fd < 0)
        return false;
    uint64_t size = 0;
    if (regularFileSize(file.fd, size) && size > maxBytes) {
        error = EFBIG;
        closeRawFile(file);
        return false;
    }
    return true;
}

long long readRawBlock(RawFile& file, char* buffer, std::size_t size, int& error) {
    const long long n = readFromFile(file.fd, buffer, size, error);
    if (n <= 0)
        return n;
    file.read += static_cast<std::size_t>(n);
    // With a limit of 10, blocks of 8 and 2 bytes pass; one byte more makes 11 and fails.
    if (file.read > file.limit) {
        error = EFBIG;
        return -1;
    }
    return n;
}

void closeRawFile(RawFile& file) {
    int ignored = 0;
    if (file.fd >= 0 && !file.standardInput)
        closeFile(file.fd, ignored);
    file.fd = -1;
}

}  // namespace calsum
