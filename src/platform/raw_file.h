#pragma once
// Whole files read as the bytes they hold, without any text-mode folding.
#include <cstddef>
#include <string>

namespace calsum {

// Reads the whole of the named file, or standard input for "-", into bytes. False on
// failure, with error holding errno: EISDIR for a directory, EFBIG once more than
// maxBytes were found (so an endless device or pipe cannot exhaust memory).
bool readRawFile(const std::string& name, std::size_t maxBytes, std::string& bytes, int& error);

}  // namespace calsum
