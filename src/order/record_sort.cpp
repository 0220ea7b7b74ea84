#include "order/record_sort.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace calsum {
namespace {

// Exchange sort of slots 0..last: a pass swaps neighbours whose comparison equals the
// direction, so equal records never move and their existing order survives.
template <typename Record, typename Compare>
void exchangeSort(std::vector<std::unique_ptr<Record>>& table, int32_t last, int32_t direction,
                  Compare compare) {
    if (last < 0)
        return;
    std::size_t end = std::min(static_cast<std::size_t>(last) + 1, table.size());
    bool exchanged = true;
    while (exchanged && end > 0) {
        --end;
        exchanged = false;
        for (std::size_t j = 0; j < end; ++j) {
            if (compare(*table[j], *table[j + 1]) == direction) {
                std::swap(table[j], table[j + 1]);
                exchanged = true;
            }
        }
    }
}

// A key other than the name gets a name pass first, so that equal keys end in name order.
template <typename Sort>
void orderByKey(Store& store, int32_t& key, int32_t& direction, Sort sort) {
    if (key > 1) {
        const int32_t savedKey = key;
        const int32_t savedDirection = direction;
        key = 1;
        direction = 1;
        sort(store);
        key = savedKey;
        direction = savedDirection;
    }
    sort(store);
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
    exchangeSort(
        store.userTable, store.highestUser, store.settings.userSortDirection,
        [key](const UserRecord& l, const UserRecord& r) { return compareUsers(l, r, key); });
}

void sortTransferTable(Store& store) {
    const int32_t key = store.settings.fileSortKey;
    exchangeSort(store.transferTable, store.highestTransfer, store.settings.fileSortDirection,
                 [key](const TransferRecord& l, const TransferRecord& r) {
                     return compareTransfers(l, r, key);
                 });
}

void orderUserTable(Store& store) {
    orderByKey(store, store.settings.userSortKey, store.settings.userSortDirection, sortUserTable);
}

void orderTransferTable(Store& store) {
    orderByKey(store, store.settings.fileSortKey, store.settings.fileSortDirection,
               sortTransferTable);
}

}  // namespace calsum
