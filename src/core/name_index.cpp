#include "core/name_index.h"

#include <algorithm>
#include <bit>

namespace calsum {
namespace {

// Room for both tables of the store without growing (at most one name per slot), at an
// eighth in use at most: nearly every lookup ends at its first entry, so the probe loop
// runs a number of times the branch predictor can count on.
constexpr std::size_t kFirstEntries = 4096;

void place(NameSlots& index, const NameSlots::Entry& entry) {
    std::vector<NameSlots::Entry>& entries = index.entries;
    const std::size_t mask = entries.size() - 1;
    std::size_t at = keyHash(entry.key) >> index.homeShift;
    while (entries[at].slot >= 0) at = (at + 1) & mask;
    entries[at] = entry;
}

// Keeps the table at most half in use, so that probe runs stay short and end. The entries
// move in the order they were entered (the order of their names; empty names share a
// place, hence the stable sort), which keeps that order along every probe run.
void makeRoom(NameSlots& index) {
    if (2 * (index.used + 1) <= index.entries.size())
        return;
    std::vector<NameSlots::Entry> entered;
    for (const NameSlots::Entry& entry : index.entries)
        if (entry.slot >= 0)
            entered.push_back(entry);
    std::stable_sort(entered.begin(), entered.end(),
                     [](const auto& a, const auto& b) { return a.nameStart < b.nameStart; });
    index.entries.assign(index.entries.empty() ? kFirstEntries : 2 * index.entries.size(), {});
    index.homeShift = 64 - std::countr_zero(index.entries.size());
    for (const NameSlots::Entry& entry : entered) place(index, entry);
}

}  // namespace

void addName(NameSlots& index, std::string_view name, int32_t slot) {
    makeRoom(index);
    NameSlots::Entry entry;
    entry.key = nameKey(name);
    entry.nameStart = static_cast<uint32_t>(index.names.size());
    entry.slot = slot;
    index.names.append(name);
    place(index, entry);
    ++index.used;
}

}  // namespace calsum
