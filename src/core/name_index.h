#pragma once
// Names of records with their slots in one flat open-addressing table. Each entry holds a
// key that is the name itself for names of up to 16 bytes (a file name, most callers), so
// a lookup compares two words instead of the bytes; the table keeps a copy of every name
// for the middle bytes of longer ones.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace calsum {

// The first and the last eight bytes of a name (overlapping, or packed when shorter) with
// its length: for up to 16 bytes a different name always has a different key.
struct NameKey {
    uint64_t head = 0;
    uint64_t tail = 0;
    uint64_t length = 0;
};

constexpr std::size_t kKeyedBytes = 16;

inline NameKey nameKey(std::string_view name) {
    const char* p = name.data();
    const std::size_t n = name.size();
    NameKey key;
    key.length = n;
    if (n >= 8) {
        std::memcpy(&key.head, p, 8);
        std::memcpy(&key.tail, p + n - 8, 8);
    } else if (n >= 4) {
        uint32_t first, last;
        std::memcpy(&first, p, 4);
        std::memcpy(&last, p + n - 4, 4);
        key.head = uint64_t{first} | uint64_t{last} << 32;
    } else if (n > 0) {
        const auto byte = [p](std::size_t at) { return uint64_t{static_cast<unsigned char>(p[at])}; };
        key.head = byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16;
    }
    return key;
}

inline bool operator==(const NameKey& a, const NameKey& b) {
    return a.head == b.head && a.tail == b.tail && a.length == b.length;
}

inline std::size_t keyHash(const NameKey& key) {
    uint64_t hash = (key.head ^ key.length) * 0x9E3779B97F4A7C15ull;
    hash ^= key.tail * 0xC2B2AE3D27D4EB4Full;
    return static_cast<std::size_t>(hash ^ hash >> 32);
}

struct NameSlots {
    struct Entry {
        NameKey key;
        uint32_t nameStart = 0;  // the name in names
        int32_t slot = -1;       // -1: a free entry
    };
    std::vector<Entry> entries;  // a power of two in size, at most half in use
    std::string names;           // every name entered, back to back
    std::size_t used = 0;
};

// Enters name with slot; a name may be entered more than once, with other slots.
void addName(NameSlots& index, std::string_view name, int32_t slot);

// The first slot entered with name that accept(slot) takes, or -1. Entries of one name
// lie along its probe run in the order they were entered.
template <typename Accept>
int32_t findName(const NameSlots& index, std::string_view name, Accept accept) {
    if (index.entries.empty())
        return -1;
    const NameKey key = nameKey(name);
    const std::size_t mask = index.entries.size() - 1;
    for (std::size_t at = keyHash(key) & mask; index.entries[at].slot >= 0; at = (at + 1) & mask) {
        const NameSlots::Entry& entry = index.entries[at];
        if (!(entry.key == key))
            continue;
        // Only the middle of a long name lies outside its key.
        const bool same = name.size() <= kKeyedBytes ||
                          std::memcmp(index.names.data() + entry.nameStart + 8, name.data() + 8,
                                      name.size() - kKeyedBytes) == 0;
        if (same && accept(entry.slot))
            return entry.slot;
    }
    return -1;
}

}  // namespace calsum
