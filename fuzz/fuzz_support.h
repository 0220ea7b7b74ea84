#pragma once
// What the fuzz targets share: a pinned clock, so that a report depends on its input
// alone, and a private scratch directory named by absolute path for the targets that need
// files, so that the current directory plays no part.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace calsum::fuzz {

// TZ as a POSIX rule, so that no zone file is read.
inline void pinClock() {
    ::setenv("SOURCE_DATE_EPOCH", "581504587", 1);
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
}

// A new directory below $TMPDIR (or /tmp); its absolute path, ending in '/'.
inline std::string makeScratchDirectory() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && base[0] == '/' ? base : "/tmp") + "/calsum-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        std::abort();
    return pattern + "/";
}

inline void writeScratchFile(const std::string& path, const void* data, size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        std::abort();
    if (std::fclose(file) != 0)
        std::abort();
}

}  // namespace calsum::fuzz
