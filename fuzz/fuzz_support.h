#pragma once
// Each fuzz target works in a private scratch directory, since runs create files.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace calsum::fuzz {

inline void enterScratchDirectory() {
    static bool entered = false;
    if (entered) return;
    char pattern[] = "/tmp/calsum-fuzz-XXXXXX";
    if (::mkdtemp(pattern) == nullptr || ::chdir(pattern) != 0) std::abort();
    ::setenv("SOURCE_DATE_EPOCH", "581504587", 1);
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    entered = true;
}

inline void writeScratchFile(const char* name, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(name, "wb");
    if (file == nullptr) std::abort();
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);
}

}  // namespace calsum::fuzz
