#pragma once
// The log's dates: a day and a month word, without a year.
#include <array>
#include <string_view>

namespace calsum {

// 1 for "Jan" to 12 for "Dec", exactly so written; 0 for any other word.
inline int monthNumber(std::string_view word) {
    static constexpr std::array<std::string_view, 12> kMonths = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (std::size_t at = 0; at < kMonths.size(); ++at)
        if (word == kMonths[at])
            return static_cast<int>(at) + 1;
    return 0;
}

inline bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The days of a month in a leap year (29 for February).
inline int longestMonth(int month) {
    static constexpr std::array<int, 12> kDays = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month >= 1 && month <= 12 ? kDays[static_cast<std::size_t>(month - 1)] : 0;
}

}  // namespace calsum
