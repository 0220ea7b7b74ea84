#include "log/dos_path.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "log/log_words.h"
#include "text/simd.h"

namespace calsum {
using dos_path_detail::driveLength;
using dos_path_detail::kKnownEntries;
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

}  // namespace

DosFileName dosFileName(std::string_view path) {
    return splitAt(path, scannedLeaf(path));
}

NameKey loweredFileNameKey(std::string_view path, std::string_view line) {
    const DosFileName name = dosFileName(path);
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
