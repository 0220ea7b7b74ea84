#pragma once
// ASCII letter case, as DOS compares names (bytes 0x80-0xFF are never changed), and the
// bytes that count as control bytes.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "text/simd.h"

namespace calsum {

inline char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline void lowerCase(std::string& text) {
    for (char& c : text) c = lowerAscii(c);
}

// Bytes that act on a terminal or a bulletin display: below 0x20, and DEL.
inline bool isControlByte(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

namespace ascii_detail {

// Subtracting 0x20 from each byte sets the top bit of some byte that had it clear exactly
// when one lies below 0x20, and the same with 1 after an exclusive or with 0x7F finds a DEL.
inline bool wordHasControlByte(const char* bytes) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kTops = 0x80 * kOnes;
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    const uint64_t del = word ^ (0x7F * kOnes);
    return ((((word - 0x20 * kOnes) & ~word) | ((del - kOnes) & ~del)) & kTops) != 0;
}

#if CALSUM_SSE2
// Bytes up to 0x1F are those the unsigned minimum with 0x1F leaves as they are.
inline bool chunkHasControlByte(const char* bytes) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(chunk, _mm_set1_epi8(0x1F)), chunk);
    const __m128i del = _mm_cmpeq_epi8(chunk, _mm_set1_epi8(0x7F));
    return _mm_movemask_epi8(_mm_or_si128(low, del)) != 0;
}
#endif

}  // namespace ascii_detail

// Whether text holds a control byte, sixteen (with SSE2) or eight bytes at a time; a last
// part is read as the sixteen or eight bytes that end the text.
inline bool containsControlByte(std::string_view text) {
#if CALSUM_SSE2
    if (text.size() >= 16) {
        std::size_t at = 0;
        for (; at + 16 <= text.size(); at += 16)
            if (ascii_detail::chunkHasControlByte(text.data() + at))
                return true;
        return at < text.size() &&
               ascii_detail::chunkHasControlByte(text.data() + text.size() - 16);
    }
#endif
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8)
        if (ascii_detail::wordHasControlByte(text.data() + at))
            return true;
    if (at < text.size() && text.size() >= 8)
        return ascii_detail::wordHasControlByte(text.data() + text.size() - 8);
    for (; at < text.size(); ++at)
        if (isControlByte(text[at]))
            return true;
    return false;
}

inline bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

// A caller name, a file name or a date from the log as the outputs show it: each control
// byte becomes '?', one for one, so a caller cannot put terminal or bulletin sequences
// into what the board displays, and columns stay where they were.
inline std::string shownName(std::string_view name) {
    std::string shown(name);
    for (char& c : shown)
        if (isControlByte(c))
            c = '?';
    return shown;
}

}  // namespace calsum
