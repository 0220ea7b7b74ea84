/*
 * Computes sort orders as lists of positions and moves no record. The user and file entry points
 * both go through sortedPositions, which starts from the identity order and runs one or two stable
 * passes over it with the comparison for the key. The comparisons return exactly -1, 0 or 1, and
 * the passes rely on that.
 */
#include "order/record_sort.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace calsum {
namespace {

// One stable pass: a record moves before another only when it compares as the direction
// asks, so records that compare equal keep the order they had.
template <typename Entry, typename Compare>
void stablePass(std::vector<std::size_t>& positions, const std::vector<Entry>& entries,
                int32_t direction, Compare compare) {
    std::stable_sort(positions.begin(), positions.end(), [&](std::size_t l, std::size_t r) {
        // With direction 1 the left record goes first on -1, with direction -1 on 1; a tie gives
        // false either way. A direction of 0 would put equal records before each other, which
        // std::stable_sort does not allow, and a comparison returning other magnitudes would never
        // match.
        return compare(entries[l], entries[r]) == -direction;
    });
}

template <typename Entry, typename CompareByKey>
std::vector<std::size_t> sortedPositions(const std::vector<Entry>& entries, int32_t key,
                                         int32_t direction, CompareByKey compareByKey) {
    std::vector<std::size_t> positions(entries.size());
    for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = i;
    // A key other than the name gets a name pass first, so that equal keys end in name order.
    if (key > 1)
        stablePass(positions, entries, 1,
                   [&](const Entry& l, const Entry& r) { return compareByKey(l, r, 1); });
    // Being stable, this pass keeps the name order among equal keys, even when descending. Names
    // C, A, B with 5, 9, 5 downloads: the name pass gives positions 1, 2, 0, and descending by
    // downloads leaves 1, 2, 0, so B still precedes C.
    stablePass(positions, entries, direction,
               [&](const Entry& l, const Entry& r) { return compareByKey(l, r, key); });
    return positions;
}

int32_t compareTransferEntries(const TransferRecord* left, const TransferRecord* right,
                               int32_t key) {
    return compareTransfers(*left, *right, key);
}

}  // namespace

int32_t compareNames(std::string_view left, std::string_view right) {
    // strcmp on signed chars: the terminating NUL takes part as 0.
    for (std::size_t i = 0;; ++i) {
        const signed char l = i < left.size() ? static_cast<signed char>(left[i]) : 0;
        const signed char r = i < right.size() ? static_cast<signed char>(right[i]) : 0;
        // Bytes from 0x80 up are negative here and sort before ASCII and even before the end of a
        // name: "A" followed by 0x80 comes before plain "A".
        if (l != r)
            return l > r ? 1 : -1;
        if (l == 0)
            return 0;
    }
}

int32_t compareNumbers(int32_t left, int32_t right) {
    if (left == right)
        return 0;
    return left > right ? 1 : -1;
}

int32_t compareReals(float left, float right) {
    if (left == right)
        return 0;
    return left > right ? 1 : -1;
}

int32_t compareUsers(const CallerSortEntry& leftEntry, const CallerSortEntry& rightEntry,
                     int32_t key) {
    const UserRecord& left = *leftEntry.user;
    const UserRecord& right = *rightEntry.user;
    switch (key) {
        case 1:
            return compareNames(left.name, right.name);
        case 2:
            return compareNumbers(left.minutesThisReport, right.minutesThisReport);
        case 3:
            return compareNumbers(left.callsThisReport, right.callsThisReport);
        case 4:
            return compareNumbers(left.callsToDate, right.callsToDate);
        case 5:
            // The average comes from the entry, not the record, so the caller must have filled it
            // in.
            return compareReals(leftEntry.averageMinutes, rightEntry.averageMinutes);
        case 6:
            return compareNumbers(left.downloadCount, right.downloadCount);
        case 7:
            return compareNumbers(left.uploadCount, right.uploadCount);
        default:
            // An unknown key makes all callers equal: above 1 the name order remains, below 1 the
            // original order.
            return 0;
    }
}

int32_t compareTransfers(const TransferRecord& left, const TransferRecord& right, int32_t key) {
    if (key == 1)
        return compareNames(left.fileName, right.fileName);
    return compareNumbers(left.transferCount, right.transferCount);
}

std::vector<std::size_t> userSortOrder(const std::vector<CallerSortEntry>& callers, int32_t key,
                                       int32_t direction) {
    return sortedPositions(callers, key, direction, compareUsers);
}

std::vector<std::size_t> fileSortOrder(const std::vector<const TransferRecord*>& files, int32_t key,
                                       int32_t direction) {
    return sortedPositions(files, key, direction, compareTransferEntries);
}

float averageMinutesOf(const UserRecord& user) {
    if (user.callsThisReport <= 0)
        return 0.0f;
    // Divided as doubles and only then rounded to float, so 7 minutes in 2 calls give 3.5.
    return static_cast<float>(static_cast<double>(user.minutesThisReport) /
                              static_cast<double>(user.callsThisReport));
}

}  // namespace calsum
