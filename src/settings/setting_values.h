#pragma once
// Settings that a configuration keyword and a command-line switch set alike.
#include <cstdint>
#include <string_view>

#include "core/store.h"

namespace calsum {

inline constexpr int32_t kHighestUserSortKey = 7;
inline constexpr int32_t kHighestFileSortKey = 2;

// Hours per day the board is available once the given minutes of netmail are taken off.
float availableHours(std::string_view netmailMinutes);
// Key outside 1..highestKey becomes 1; only a direction of exactly "A" is ascending.
void setSortOrder(int32_t& key, int32_t& direction, int32_t highestKey, std::string_view keyText,
                  std::string_view directionText);
inline constexpr int32_t kMostPeriodDays = 366;

// The days of "--days" and the "days" keyword: one to three decimal digits, no sign, 1 to
// 366; 0 for anything else.
int32_t periodDaysValue(std::string_view text);
// An empty follow-on name becomes a single blank, which the reports take as none.
void setBulletinMode(ReportSettings& settings, std::string_view followOnFile);

}  // namespace calsum
