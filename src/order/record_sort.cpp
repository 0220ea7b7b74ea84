#include "order/record_sort.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace calsum {
namespace {

// Exchange sort of the first count entries: a pass swaps neighbours whose comparison
// equals the direction, so equal records never move and their existing order survives.
template <typename Entry, typename Compare>
void exchangeSort(std::vector<Entry>& entries, std::size_t count, int32_t direction,
                  Compare compare) {
    std::size_t end = std::min(count, entries.size());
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

// A key other than the name gets a name pass first, so that equal keys end in name order.
template <typename Entry, typename CompareByKey>
void orderEntries(std::vector<Entry>& entries, std::size_t count, int32_t key, int32_t direction,
                  CompareByKey compareByKey) {
    if (key > 1)
        exchangeSort(entries, count, 1,
                     [&](const Entry& l, const Entry& r) { return compareByKey(l, r, 1); });
    exchangeSort(entries, count, direction,
                 [&](const Entry& l, const Entry& r) { return compareByKey(l, r, key); });
}

// Slots 0..last, as many as the table has.
std::size_t slotCount(int32_t last) {
    return last < 0 ? 0 : static_cast<std::size_t>(last) + 1;
}

template <typename Record, typename CompareRecords>
std::vector<std::size_t> sortedPositions(const std::vector<const Record*>& records, int32_t key,
                                         int32_t direction, CompareRecords compareRecords) {
    std::vector<std::size_t> positions(records.size());
    for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = i;
    orderEntries(positions, positions.size(), key, direction,
                 [&](std::size_t l, std::size_t r, int32_t byKey) {
                     return compareRecords(*records[l], *records[r], byKey);
                 });
    return positions;
}

int32_t compareUserSlots(const std::unique_ptr<UserRecord>& left,
                         const std::unique_ptr<UserRecord>& right, int32_t key) {
    return compareUsers(*left, *right, key);
}

int32_t compareTransferSlots(const std::unique_ptr<TransferRecord>& left,
                             const std::unique_ptr<TransferRecord>& right, int32_t key) {
    return compareTransfers(*left, *right, key);
}

}  // namespace

int32_t compareNames(std::string_view left, std::string_view right) {
    // strcmp on signed chars: the terminating NUL takes part as 0.
    for (std::size_t i = 0;; ++i) {
        const signed char l = i < left.size() ? static_cast<signed char>(left[i]) : 0;
        const signed char r = i < right.size() ? static_cast<signed char>(right[i]) : 0;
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

int32_t compareUsers(const UserRecord& left, const UserRecord& right, int32_t key) {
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
            return compareReals(left.averageMinutes, right.averageMinutes);
        case 6:
            return compareNumbers(left.downloadCount, right.downloadCount);
        case 7:
            return compareNumbers(left.uploadCount, right.uploadCount);
        default:
            return 0;
    }
}

int32_t compareTransfers(const TransferRecord& left, const TransferRecord& right, int32_t key) {
    if (key == 1)
        return compareNames(left.fileName, right.fileName);
    return compareNumbers(left.transferCount, right.transferCount);
}

void sortUserTable(Store& store) {
    const int32_t key = store.settings.userSortKey;
    exchangeSort(store.userTable, slotCount(store.highestUser), store.settings.userSortDirection,
                 [key](const auto& l, const auto& r) { return compareUserSlots(l, r, key); });
}

void sortTransferTable(Store& store) {
    const int32_t key = store.settings.fileSortKey;
    exchangeSort(store.transferTable, slotCount(store.highestTransfer),
                 store.settings.fileSortDirection,
                 [key](const auto& l, const auto& r) { return compareTransferSlots(l, r, key); });
}

void orderUserTable(Store& store) {
    orderEntries(store.userTable, slotCount(store.highestUser), store.settings.userSortKey,
                 store.settings.userSortDirection, compareUserSlots);
}

void orderTransferTable(Store& store) {
    orderEntries(store.transferTable, slotCount(store.highestTransfer), store.settings.fileSortKey,
                 store.settings.fileSortDirection, compareTransferSlots);
}

std::vector<std::size_t> userSortOrder(const std::vector<const UserRecord*>& records, int32_t key,
                                       int32_t direction) {
    return sortedPositions(records, key, direction, compareUsers);
}

std::vector<std::size_t> fileSortOrder(const std::vector<const TransferRecord*>& records,
                                       int32_t key, int32_t direction) {
    return sortedPositions(records, key, direction, compareTransfers);
}

float averageMinutesOf(const UserRecord& user) {
    if (user.callsThisReport <= 0)
        return 0.0f;
    return static_cast<float>(static_cast<double>(user.minutesThisReport) /
                              static_cast<double>(user.callsThisReport));
}

}  // namespace calsum
