#pragma once
// ASCII letter case, as DOS compares names (bytes 0x80-0xFF are never changed), and the
// bytes that count as control bytes.
#include <cassert>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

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
inline bool wordHasControlByte(std::string_view text, std::size_t at) {
    assert(at + 8 <= text.size());  // the word lies in the text
    const char* bytes = text.data() + at;
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kTops = 0x80 * kOnes;
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    const uint64_t del = word ^ (0x7F * kOnes);
    return ((((word - 0x20 * kOnes) & ~word) | ((del - kOnes) & ~del)) & kTops) != 0;
}

}  // namespace ascii_detail

// Whether text holds a control byte, eight bytes at a time; a last part is read as the
// eight bytes that end the text.
inline bool containsControlByte(std::string_view text) {
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8)
        if (ascii_detail::wordHasControlByte(text, at))
            return true;
    if (at < text.size() && text.size() >= 8)
        return ascii_detail::wordHasControlByte(text, text.size() - 8);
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
