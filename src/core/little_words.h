#pragma once
// Bytes read and written as little-endian words, alike on every machine: the keys of the
// name index and the line interpreters' word-at-a-time reads.
#include <bit>
#include <cstdint>
#include <cstring>

namespace calsum {

// Eight (or four) bytes as a little-endian number on any machine.
template <typename Word>
inline uint64_t littleBytes(const char* bytes) {
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::big) {
        if constexpr (sizeof word == 8)
            word = __builtin_bswap64(word);
        else
            word = __builtin_bswap32(word);
    }
    return word;
}
inline uint64_t littleWord(const char* bytes) {
    return littleBytes<uint64_t>(bytes);
}
inline uint64_t littleHalfWord(const char* bytes) {
    return littleBytes<uint32_t>(bytes);
}

inline void storeLittleWord(char* bytes, uint64_t word) {
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    std::memcpy(bytes, &word, sizeof word);
}

}  // namespace calsum
