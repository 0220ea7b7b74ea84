#pragma once
// Names of records with their slots in one flat open-addressing table. Each entry holds a
// key that is the name itself for names of up to 16 bytes (a file name, most callers), so
// a lookup compares two words instead of the bytes; the table keeps a copy of every name
// for the rest of longer ones.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/little_words.h"

namespace calsum {

// A name's first 16 bytes as two little-endian words, zero past its end, with its length:
// for up to 16 bytes a different name always has a different key.
struct NameKey {
    uint64_t head = 0;  // bytes 0 to 7
    uint64_t tail = 0;  // bytes 8 to 15
    uint64_t length = 0;
};

constexpr std::size_t kKeyedBytes = 16;

// Overlapping loads shifted into place: no loop over the bytes.
inline NameKey nameKey(std::string_view name) {
    const char* p = name.data();
    const std::size_t n = name.size();
    NameKey key;
    key.length = n;
    if (n >= kKeyedBytes) {
        key.head = littleWord(p);
        key.tail = littleWord(p + 8);
    } else if (n > 8) {
        key.head = littleWord(p);
        key.tail = littleWord(p + n - 8) >> (8 * (kKeyedBytes - n));
    } else if (n >= 4) {
        key.head = littleHalfWord(p) | littleHalfWord(p + n - 4) >> (8 * (8 - n)) << 32;
    } else if (n > 0) {
        const auto byte = [p](std::size_t at) {
            return uint64_t{static_cast<unsigned char>(p[at])};
        };
        key.head = byte(0) | (n > 1 ? byte(1) << 8 : 0) | (n > 2 ? byte(2) << 16 : 0);
    }
    return key;
}

inline bool operator==(const NameKey& a, const NameKey& b) {
    return a.head == b.head && a.tail == b.tail && a.length == b.length;
}

// The top bits of a product depend on every bit of the key: they pick the entry.
inline uint64_t keyHash(const NameKey& key) {
    return (key.head ^ (key.tail + key.length) * 0xC2B2AE3D27D4EB4Full) * 0x9E3779B97F4A7C15ull;
}

struct NameSlots {
    struct Entry {
        NameKey key;
        uint32_t nameStart = 0;  // the name in names
        int32_t slot = -1;       // -1: a free entry
    };
    std::vector<Entry> entries;  // a power of two in size, at most half in use
    int homeShift = 64;          // a key's first entry is keyHash >> homeShift
    std::string names;           // every name entered, back to back
    std::size_t used = 0;
};

// Keys worked out once per name, found again by the name's bytes and where they start in
// the 16 bytes they were read from. The table stops taking keys when half full, so that it
// costs the same whatever the log holds.
struct ChunkKeys {
    struct Entry {
        uint64_t low = 0;   // bytes 0 to 7, those before the name cleared
        uint64_t high = 0;  // bytes 8 to 15
        uint32_t leaf = 0;  // where the name starts
        bool filled = false;
        NameKey key;
    };
    std::vector<Entry> entries;  // made at the first use
    std::size_t used = 0;
};

// Enters name with slot; a name may be entered more than once, with other slots.
void addName(NameSlots& index, std::string_view name, int32_t slot);

// The first slot entered with name that accept(slot) takes, or -1. Entries of one name
// lie along its probe run in the order they were entered. key is nameKey(name); only the
// bytes of name past the key are read.
template <typename Accept>
int32_t findName(const NameSlots& index, const NameKey& key, std::string_view name, Accept accept) {
    if (index.entries.empty())
        return -1;
    const std::size_t mask = index.entries.size() - 1;
    for (std::size_t at = keyHash(key) >> index.homeShift; index.entries[at].slot >= 0;
         at = (at + 1) & mask) {
        const NameSlots::Entry& entry = index.entries[at];
        if (!(entry.key == key))
            continue;
        const bool same = name.size() <= kKeyedBytes ||
                          std::memcmp(index.names.data() + entry.nameStart + kKeyedBytes,
                                      name.data() + kKeyedBytes, name.size() - kKeyedBytes) == 0;
        if (same && accept(entry.slot))
            return entry.slot;
    }
    return -1;
}

template <typename Accept>
int32_t findName(const NameSlots& index, std::string_view name, Accept accept) {
    return findName(index, nameKey(name), name, accept);
}

}  // namespace calsum
