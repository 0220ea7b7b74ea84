#pragma once
// The exchange sort the record orders must match, as a plain reference: a pass swaps
// neighbours whose comparison equals the direction, so equal records never move; a key
// above 1 is sorted after a name pass, so that equal keys end in name order.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace calsum::test {

template <typename Entry, typename Compare>
void exchangeSort(std::vector<Entry>& entries, int32_t direction, Compare compare) {
    std::size_t end = entries.size();
    bool exchanged = true;
    while (exchanged && end > 0) {
        --end;
        exchanged = false;
        for (std::size_t j = 0; j < end; ++j) {
            if (compare(entries[j], entries[j + 1]) == direction) {
                std::swap(entries[j], entries[j + 1]);
                exchanged = true;
            }
        }
    }
}

// The positions 0..count-1 in the order the two exchange passes leave them.
template <typename CompareByKey>
std::vector<std::size_t> exchangeSortOrder(std::size_t count, int32_t key, int32_t direction,
                                           CompareByKey compareByKey) {
    std::vector<std::size_t> positions(count);
    for (std::size_t i = 0; i < count; ++i) positions[i] = i;
    if (key > 1)
        exchangeSort(positions, 1,
                     [&](std::size_t l, std::size_t r) { return compareByKey(l, r, 1); });
    exchangeSort(positions, direction,
                 [&](std::size_t l, std::size_t r) { return compareByKey(l, r, key); });
    return positions;
}

}  // namespace calsum::test
