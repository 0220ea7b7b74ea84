#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/store.h"

namespace calsum {

int32_t compareNames(std::string_view left, std::string_view right);
int32_t compareNumbers(int32_t left, int32_t right);
int32_t compareReals(float left, float right);
int32_t compareUsers(const UserRecord& left, const UserRecord& right, int32_t key);
int32_t compareTransfers(const TransferRecord& left, const TransferRecord& right, int32_t key);

// One exchange sort of slots 0..highestUser by userSortKey and userSortDirection.
void sortUserTable(Store& store);
void sortTransferTable(Store& store);
// The run driver's order: a name pass first when the key is above 1, then the key.
void orderUserTable(Store& store);
void orderTransferTable(Store& store);

// The order those two give, as positions into records, with the records left where they
// are: for figures wanted before the tables are sorted.
std::vector<std::size_t> userSortOrder(const std::vector<const UserRecord*>& records, int32_t key,
                                       int32_t direction);
std::vector<std::size_t> fileSortOrder(const std::vector<const TransferRecord*>& records,
                                       int32_t key, int32_t direction);

// The average the caller sort and the user report use: minutes per call in the period,
// 0 for a caller without a call.
float averageMinutesOf(const UserRecord& user);

}  // namespace calsum
