#include "core/name_index.h"

#include <algorithm>
#include <cstring>

namespace calsum {
namespace {

// Room for both tables of the store without growing: at most one name per slot.
constexpr std::size_t kFirstEntries = 1024;
constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

void place(std::vector<NameSlots::Entry>& entries, const NameSlots::Entry& entry) {
    const std::size_t mask = entries.size() - 1;
    std::size_t at = entry.hash & mask;
    while (entries[at].slot >= 0) at = (at + 1) & mask;
    entries[at] = entry;
}

// Keeps the table at most half in use, so that probe runs stay short and end. The entries
// move in the order they were entered (the order of their names), which keeps that order
// along every probe run.
void makeRoom(NameSlots& index) {
    if (2 * (index.used + 1) <= index.entries.size())
        return;
    std::vector<NameSlots::Entry> entered;
    for (const NameSlots::Entry& entry : index.entries)
        if (entry.slot >= 0)
            entered.push_back(entry);
    std::sort(entered.begin(), entered.end(),
              [](const auto& a, const auto& b) { return a.nameStart < b.nameStart; });
    index.entries.assign(index.entries.empty() ? kFirstEntries : 2 * index.entries.size(), {});
    for (const NameSlots::Entry& entry : entered) place(index.entries, entry);
}

}  // namespace

// Eight bytes a step, the last step overlapping the one before: names are short, and a
// multiply mixes each word into the hash.
uint32_t nameHash(std::string_view name) {
    uint64_t hash = name.size() * kMultiplier;
    const auto mix = [&hash](uint64_t word) {
        hash = (hash ^ word) * kMultiplier;
        hash ^= hash >> 29;
    };
    if (name.size() < 8) {
        uint64_t word = 0;
        for (char c : name) word = word << 8 | static_cast<unsigned char>(c);
        mix(word);
        return static_cast<uint32_t>(hash);
    }
    uint64_t word;
    for (std::size_t at = 0; at + 8 < name.size(); at += 8) {
        std::memcpy(&word, name.data() + at, 8);
        mix(word);
    }
    std::memcpy(&word, name.data() + name.size() - 8, 8);
    mix(word);
    return static_cast<uint32_t>(hash);
}

void addName(NameSlots& index, std::string_view name, int32_t slot) {
    makeRoom(index);
    NameSlots::Entry entry;
    entry.hash = nameHash(name);
    entry.nameStart = static_cast<uint32_t>(index.names.size());
    entry.nameLength = static_cast<uint32_t>(name.size());
    entry.slot = slot;
    index.names.append(name);
    place(index.entries, entry);
    ++index.used;
}

}  // namespace calsum
