#pragma once
// Settings that a configuration keyword and a command-line switch set alike.
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/store.h"

namespace calsum {

inline constexpr int32_t kHighestUserSortKey = 7;
inline constexpr int32_t kHighestFileSortKey = 2;
// Minutes of each hour the board can be in use ("-H", "calls"), and minutes a day it is
// not available ("-N", "netmail").
inline constexpr int32_t kFewestUsableMinutes = 1;
inline constexpr int32_t kMostUsableMinutes = 99999;
inline constexpr int32_t kMostNetmailMinutes = 1439;

// The values these take, as the error texts give them.
inline constexpr const char* kUsableMinutesUsage =
    "<minutes of each hour the board can be in use, 1 to 99999>";
inline constexpr const char* kNetmailUsage =
    "<minutes a day the board is not available, 0 to 1439>";

// Whether text is a number as an operator writes one (digits, optionally "." and digits; no
// sign, no exponent) between lowest and highest, judged on the digits as written, so that
// no rounding lets "0.99999999999999999999" pass as 1.
bool numberWithin(std::string_view text, int32_t lowest, int32_t highest);

// Hours per day the board is available once the given minutes of netmail are taken off.
float availableHours(std::string_view netmailMinutes);
// Key outside 1..highestKey becomes 1; only a direction of exactly "A" is ascending.
void setSortOrder(int32_t& key, int32_t& direction, int32_t highestKey, std::string_view keyText,
                  std::string_view directionText);
inline constexpr int32_t kMostPeriodDays = 366;

// The days of "--days" and the "days" keyword: one to three decimal digits, no sign, 1 to
// 366; 0 for anything else.
int32_t periodDaysValue(std::string_view text);
// The N of "--max-callers" and "--max-files" and their keywords: one to five decimal
// digits, no sign, from lowest (the default limit) to 32,000; 0 for anything else.
int32_t tableLimitValue(std::string_view text, int32_t lowest);
// Sets the period the value of "--days", "--week", "--month" (or their keywords) asks
// for: days a number as periodDaysValue takes it, a week's a date (YYYY-MM-DD), a month's
// a month (YYYY-MM); none for a week or month is the last complete one. False, the period
// unchanged, for a value the option cannot take.
bool choosePeriod(PeriodChoice& period, PeriodUnit unit, std::optional<std::string_view> value);
// An empty follow-on name becomes a single blank, which the reports take as none.
void setBulletinMode(ReportSettings& settings, std::string_view followOnFile);

}  // namespace calsum
