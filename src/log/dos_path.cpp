#include "log/dos_path.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "log/log_words.h"
#include "text/simd.h"

namespace calsum {
using dos_path_detail::chunksFit;
using dos_path_detail::driveLength;
using dos_path_detail::highestBit;
using dos_path_detail::kKnownEntries;
using dos_path_detail::leafInLastChunk;
namespace {

constexpr std::size_t kNone = std::string_view::npos;

// Where the leaf of a path starts, and its last '.' (kNone without one).
struct Leaf {
    std::size_t start;
    std::size_t dot;
};

// The leaf lies in the path: views of it need no bounds checks.
DosFileName splitAt(std::string_view path, Leaf leaf) {
    const std::size_t end = leaf.dot == kNone ? path.size() : leaf.dot;
    DosFileName name{{path.data() + leaf.start, std::min(end - leaf.start, kBaseNameChars)}, {}};
    if (leaf.dot != kNone)
        name.extension = {path.data() + leaf.dot,
                          std::min(path.size() - leaf.dot, kExtensionChars)};
    return name;
}

// One pass from the end finds the leaf's last '.' and the separator before the leaf.
Leaf scannedLeaf(std::string_view path) {
    const std::size_t drive = driveLength(path);
    Leaf leaf{path.size(), kNone};
    while (leaf.start > drive && path[leaf.start - 1] != '\\' && path[leaf.start - 1] != '/') {
        --leaf.start;
        if (leaf.dot == kNone && path[leaf.start] == '.')
            leaf.dot = leaf.start;
    }
    return leaf;
}

// The same 16 bytes at a time back from the path's end.
Leaf chunkedLeaf(std::string_view path) {
    const auto drive = static_cast<std::ptrdiff_t>(driveLength(path));
    Leaf leaf{static_cast<std::size_t>(drive), kNone};
    for (auto from = static_cast<std::ptrdiff_t>(path.size()) - 16;; from -= 16) {
        const unsigned beforeDrive = from < drive ? (1u << (drive - from)) - 1 : 0;
        const unsigned inPath = 0xFFFFu & ~beforeDrive;
        const char* chunk = path.data() + from;
        const unsigned separators = separatorBits<'\\', '/'>(chunk) & inPath;
        unsigned dots = separatorBits<'.'>(chunk) & inPath;
        if (separators != 0) {
            const unsigned last = highestBit(separators);
            leaf.start = static_cast<std::size_t>(from + last + 1);
            dots &= ~((2u << last) - 1);
        }
        if (leaf.dot == kNone && dots != 0)
            leaf.dot = static_cast<std::size_t>(from + highestBit(dots));
        if (separators != 0 || from <= drive)
            return leaf;
    }
}

Leaf leafInLine(std::string_view path, std::string_view line) {
    return chunksFit(path, line) ? chunkedLeaf(path) : scannedLeaf(path);
}

// Up to eight bytes of line at text as a little-endian word, zero past them; the last
// bytes of a line are read as the eight that end it.
uint64_t wordOf(std::string_view text, std::string_view line) {
    if (text.empty())
        return 0;
    const char* lineEnd = line.data() + line.size();
    uint64_t word;
    if (lineEnd - text.data() >= 8)
        word = littleWord(text.data());
    else
        word = littleWord(lineEnd - 8) >> (8 * (text.data() + 8 - lineEnd));
    return text.size() >= 8 ? word : word & ((uint64_t{1} << (8 * text.size())) - 1);
}

// lowerAscii on eight bytes at once: a byte gains 0x20 when its low seven bits lie in
// 'A'..'Z' and its top bit is clear; no sum carries into the next byte.
uint64_t lowerAsciiWord(uint64_t word) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    const uint64_t low = word & (0x7F * kOnes);
    const uint64_t fromA = low + (0x80 - 'A') * kOnes;
    const uint64_t pastZ = low + (0x80 - 'Z' - 1) * kOnes;
    const uint64_t upper = fromA & ~pastZ & ~word & (0x80 * kOnes);
    return word | upper >> 2;
}

#if CALSUM_SSE2
// The 16 bytes at chunk with every ASCII capital lowered, then 16 zero bytes, so that a
// word read from any of the first 16 lies in the buffer (bytes 0x80-0xFF are negative here).
void lowerChunk(const char* chunk, char (&lowered)[2 * kChunk]) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunk));
    const __m128i capital = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('A' - 1)),
                                          _mm_cmplt_epi8(bytes, _mm_set1_epi8('Z' + 1)));
    const __m128i lower = _mm_add_epi8(bytes, _mm_and_si128(capital, _mm_set1_epi8(0x20)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lowered), lower);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lowered + kChunk), _mm_setzero_si128());
}

// The first count (up to eight) bytes of a little-endian word.
uint64_t firstBytes(uint64_t word, std::size_t count) {
    return count >= 8 ? word : word & ((uint64_t{1} << (8 * count)) - 1);
}

// Nearly every file name lies whole in the 16 bytes that end where its path does: then one
// load finds and lowers it, and the key is two word reads at the base and the extension.
// False when the name may start before those bytes. The path must start 16 bytes or more
// into its line.
bool keyInLastChunk(std::string_view path, NameKey& key) {
    const auto [found, leaf, inPath] = leafInLastChunk(path);
    if (!found)
        return false;
    const char* chunk = path.data() + path.size() - kChunk;
    key = NameKey{};
    if (leaf == kChunk)
        return true;  // the path ends in a separator: no name
    const unsigned dots = separatorBits<'.'>(chunk) & inPath & ~((1u << leaf) - 1);
    const std::size_t dot = dots != 0 ? highestBit(dots) : kChunk;
    const std::size_t base = std::min(dot - leaf, kBaseNameChars);
    const std::size_t extension = dots != 0 ? std::min(kChunk - dot, kExtensionChars) : 0;
    char lowered[2 * kChunk];
    lowerChunk(chunk, lowered);
    const uint64_t baseWord = firstBytes(littleWord(lowered + leaf), base);
    // Without a dot, dot is 16: the word read there is zero.
    const uint64_t extensionWord = firstBytes(littleWord(lowered + dot), extension);
    // The extension's four bytes at most spill into the tail only past a base of four.
    key.head = base < 8 ? baseWord | extensionWord << (8 * base) : baseWord;
    key.tail = base > 4 ? extensionWord >> (64 - 8 * base) : 0;
    key.length = base + extension;
    return true;
}
#endif

}  // namespace

DosFileName dosFileName(std::string_view path) {
    return splitAt(path, scannedLeaf(path));
}

DosFileName dosFileName(std::string_view path, std::string_view line) {
    return splitAt(path, leafInLine(path, line));
}

NameKey loweredFileNameKey(std::string_view path, std::string_view line) {
#if CALSUM_SSE2
    if (NameKey key; chunksFit(path, line) && keyInLastChunk(path, key))
        return key;
#endif
    const DosFileName name = splitAt(path, leafInLine(path, line));
    const uint64_t base = lowerAsciiWord(wordOf(name.base, line));
    const uint64_t extension = lowerAsciiWord(wordOf(name.extension, line));
    const std::size_t shift = 8 * name.base.size();  // up to 64
    NameKey key;
    key.head = shift < 64 ? base | extension << shift : base;
    key.tail = shift == 0 ? 0 : extension >> (64 - shift);
    key.length = name.base.size() + name.extension.size();
    return key;
}

namespace dos_path_detail {

KnownKey learnKey(ChunkKeys& known, std::size_t free, uint64_t low, uint64_t high, std::size_t leaf,
                  std::string_view path, std::string_view line) {
    const NameKey key = loweredFileNameKey(path, line);
    if (2 * known.used >= kKnownEntries)
        return {key, kNotKept};
    known.entries[free] = {low, high, static_cast<uint32_t>(leaf), true, key};
    ++known.used;
    return {key, free};
}

}  // namespace dos_path_detail
}  // namespace calsum
