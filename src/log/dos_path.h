#pragma once
// File names as DOS would split a path: drive, directory, name and extension.
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/name_index.h"
#include "log/log_words.h"
#include "text/simd.h"

namespace calsum {

constexpr std::size_t kBaseNameChars = 8;
constexpr std::size_t kExtensionChars = 4;

struct DosFileName {
    std::string_view base;       // at most kBaseNameChars characters
    std::string_view extension;  // from the last '.' with its dot, at most kExtensionChars
};

// The file name of a path, the drive ("C:") and the directories ('\' or '/') dropped.
DosFileName dosFileName(std::string_view path);

// The key of the path's file name lowered as the file tables keep it, base and extension
// back to back.
NameKey loweredFileNameKey(std::string_view path);
// A key and the entry of the known keys that holds it, kNotKept when none does.
struct KnownKey {
    NameKey key;
    std::size_t entry;
};
constexpr std::size_t kNotKept = SIZE_MAX;

namespace dos_path_detail {

inline std::size_t driveLength(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' ? 2 : 0;
}

inline unsigned highestBit(unsigned bits) {
    return 31u - static_cast<unsigned>(std::countl_zero(bits));
}

// A chunk read back from the path's end may start before the path, never before the line:
// the path must start 16 bytes or more into the line.
inline bool chunksFit(std::string_view path, std::string_view line) {
    return path.data() - line.data() >= static_cast<std::ptrdiff_t>(kChunk);
}

// Where in the last 16 bytes of the path (those before it and its drive left out) the file
// name starts: 16 when the path ends in a separator; not found when the name may start
// before those bytes.
struct LastChunkLeaf {
    bool found;
    std::size_t leaf;
    unsigned inPath;  // bit i set when byte i of the 16 lies in the path past its drive
};

inline LastChunkLeaf leafInLastChunk(std::string_view path) {
    const std::size_t drive = driveLength(path);
    const std::size_t named = path.size() - drive;  // the bytes past the drive
    const char* chunk = path.data() + path.size() - kChunk;
    const unsigned inPath = named >= kChunk ? 0xFFFFu : (0xFFFFu << (kChunk - named)) & 0xFFFFu;
    const unsigned separators = separatorBits<'\\', '/'>(chunk) & inPath;
    if (separators == 0 && named > kChunk)
        return {false, 0, inPath};
    return {true, separators != 0 ? highestBit(separators) + 1 : kChunk - named, inPath};
}

constexpr std::size_t kKnownEntries = 2048;  // half of them hold the files of a busy board

// Only a NUL can make two names' cleared bytes the same: where they start is left out.
inline std::size_t knownHome(uint64_t low, uint64_t high) {
    const uint64_t hash = (low ^ high * 0xC2B2AE3D27D4EB4Full) * 0x9E3779B97F4A7C15ull;
    return hash >> (64 - std::countr_zero(kKnownEntries));
}

// A name not yet known: its key, kept in the free entry at free while half the entries are
// free.
KnownKey learnKey(ChunkKeys& known, std::size_t free, uint64_t low, uint64_t high, std::size_t leaf,
                  std::string_view path);

}  // namespace dos_path_detail

// loweredFileNameKey looked up in known: the name's bytes in the path's last 16 (those
// before it cleared) and where it starts there make its key, so a name seen before is found
// from one load. Inline, so that a name seen before costs no call.
inline KnownKey loweredFileNameKey(ChunkKeys& known, std::string_view path, std::string_view line) {
#if CALSUM_SSE2
    using namespace dos_path_detail;
    if (!chunksFit(path, line))
        return {loweredFileNameKey(path), kNotKept};
    const auto [found, leaf, inPath] = leafInLastChunk(path);
    if (!found || leaf == kChunk)
        return {loweredFileNameKey(path), kNotKept};
    const char* chunk = path.data() + path.size() - kChunk;
    assert(chunk >= line.data() && chunk + kChunk <= line.data() + line.size());
    const uint64_t low = leaf >= 8 ? 0 : littleWord(chunk) & ~uint64_t{0} << (8 * leaf);
    const uint64_t high = leaf <= 8 ? littleWord(chunk + 8)
                                    : littleWord(chunk + 8) & ~uint64_t{0} << (8 * (leaf - 8));
    if (known.entries.empty())
        known.entries.resize(kKnownEntries);
    for (std::size_t at = knownHome(low, high);; at = (at + 1) & (kKnownEntries - 1)) {
        ChunkKeys::Entry& entry = known.entries[at];
        if (!entry.filled)
            return learnKey(known, at, low, high, leaf, path);
        if (entry.low == low && entry.high == high && entry.leaf == leaf)
            return {entry.key, at};
    }
#else
    static_cast<void>(known), static_cast<void>(line);
    return {loweredFileNameKey(path), kNotKept};
#endif
}

}  // namespace calsum
