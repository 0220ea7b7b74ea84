#pragma once
// The orders of the caller table and the file tables for the configured sort keys, as
// lists of positions: the records stay where the input phase left them.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/store.h"

namespace calsum {

int32_t compareNames(std::string_view left, std::string_view right);
int32_t compareNumbers(int32_t left, int32_t right);
int32_t compareReals(float left, float right);

// A caller as the caller sort sees it: the record and the average minutes the figures
// give it (key 5).
struct CallerSortEntry {
    const UserRecord* user = nullptr;
    float averageMinutes = 0.0f;
};
int32_t compareUsers(const CallerSortEntry& left, const CallerSortEntry& right, int32_t key);
int32_t compareTransfers(const TransferRecord& left, const TransferRecord& right, int32_t key);

// The order by key and direction (1 ascending, -1 descending) that an exchange sort of the
// same comparison gives: records that compare equal keep their order, and a key above 1
// is sorted after a pass by name, so that equal keys end in name order.
std::vector<std::size_t> userSortOrder(const std::vector<CallerSortEntry>& callers, int32_t key,
                                       int32_t direction);
std::vector<std::size_t> fileSortOrder(const std::vector<const TransferRecord*>& files, int32_t key,
                                       int32_t direction);

// The average the caller sort and the user report use: minutes per call in the period,
// 0 for a caller without a call.
float averageMinutesOf(const UserRecord& user);

}  // namespace calsum
