#pragma once
// Files read as the bytes they hold, without any text-mode folding, a block at a time.
#include <cstddef>
#include <string>

namespace calsum {

struct RawFile {
    int fd = -1;
    bool standardInput = false;
    std::size_t limit = 0;  // the most bytes read before the file counts as too large
    std::size_t read = 0;
};

// Opens the named file, or standard input for "-". False on failure, with error holding
// errno: EISDIR for a directory, EFBIG for a plain file of more than maxBytes.
bool openRawFile(RawFile& file, const std::string& name, std::size_t maxBytes, int& error);
// Bytes read into buffer, 0 at the end, -1 on failure (EFBIG once more than maxBytes came,
// so an endless device or pipe is cut off).
long long readRawBlock(RawFile& file, char* buffer, std::size_t size, int& error);
void closeRawFile(RawFile& file);

}  // namespace calsum
