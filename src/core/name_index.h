#pragma once
// Names of records with their slots in one flat open-addressing table. The table keeps its
// own copy of every name, so a lookup hashes the name once and compares it only with the
// entries of equal hash: no second compare against the records.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace calsum {

struct NameSlots {
    struct Entry {
        uint32_t hash = 0;
        uint32_t nameStart = 0;  // the name in names
        uint32_t nameLength = 0;
        int32_t slot = -1;  // -1: a free entry
    };
    std::vector<Entry> entries;  // a power of two in size, at most half in use
    std::string names;           // every name entered, back to back
    std::size_t used = 0;
};

uint32_t nameHash(std::string_view name);
// Enters name with slot; a name may be entered more than once, with other slots.
void addName(NameSlots& index, std::string_view name, int32_t slot);

// The first slot entered with name that accept(slot) takes, or -1. Entries of one name
// lie along its probe run in the order they were entered.
template <typename Accept>
int32_t findName(const NameSlots& index, std::string_view name, Accept accept) {
    if (index.entries.empty())
        return -1;
    const uint32_t hash = nameHash(name);
    const std::size_t mask = index.entries.size() - 1;
    for (std::size_t at = hash & mask; index.entries[at].slot >= 0; at = (at + 1) & mask) {
        const NameSlots::Entry& entry = index.entries[at];
        const std::string_view entered(index.names.data() + entry.nameStart, entry.nameLength);
        if (entry.hash == hash && entered == name && accept(entry.slot))
            return entry.slot;
    }
    return -1;
}

}  // namespace calsum
