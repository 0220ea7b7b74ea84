#pragma once
// The log's dates: a day and a month word, without a year.
#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace calsum {

inline constexpr std::array<const char*, 12> kMonthNames = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// "Jan" for 1 to "Dec" for 12.
inline const char* monthName(int month) {
    return kMonthNames[static_cast<std::size_t>(month - 1)];
}

// 1 for "Jan" to 12 for "Dec", exactly so written; 0 for any other word.
inline int monthNumber(std::string_view word) {
    for (std::size_t at = 0; at < kMonthNames.size(); ++at)
        if (word == kMonthNames[at])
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

// The days of a month in the given year.
inline int daysInMonth(int year, int month) {
    return month == 2 && !isLeapYear(year) ? 28 : longestMonth(month);
}

// A date of the log, without its year.
struct CalendarDay {
    int month = 0;  // 1 to 12; 0: none
    int day = 0;    // 1 to 31, perhaps past the month's length
};

inline bool isLater(const CalendarDay& a, const CalendarDay& b) {
    return a.month != b.month ? a.month > b.month : a.day > b.day;
}

// The date of a call line's day and month words: a day of one or two digits from 1 to 31
// and a month word "Jan" to "Dec"; none for any other words.
inline std::optional<CalendarDay> calendarDay(std::string_view day, std::string_view month) {
    if (day.empty() || day.size() > 2)
        return std::nullopt;
    int value = 0;
    for (const char c : day) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    const int number = monthNumber(month);
    if (number == 0 || value < 1 || value > 31)
        return std::nullopt;
    return CalendarDay{number, value};
}

// A date with its year.
struct CivilDate {
    int year = 1970;
    int month = 1;
    int day = 1;
    auto operator<=>(const CivilDate&) const = default;
};

// "2026-06-22".
std::string isoDate(const CivilDate& date);
// The date that text writes as isoDate does, when it is a real day of the years 1 to 9999
// (the years a period of the log can have); none for anything else.
std::optional<CivilDate> readIsoDate(std::string_view text);

// The year of the log's last dated call line: the run's, or the year before when its month
// and day are later than the run's (they are still to come this year).
inline int lastDatedYear(const CalendarDay& date, const ClockReading& now) {
    const int thisYear = now.yearsSince1900 + 1900;
    return isLater(date, CalendarDay{now.month, now.day}) ? thisYear - 1 : thisYear;
}

// The log's date in the given year: a day past the month's length is its last day.
inline CivilDate dateInYear(int year, const CalendarDay& date) {
    return {year, date.month,
            date.day < daysInMonth(year, date.month) ? date.day : daysInMonth(year, date.month)};
}

// Days since 1 January 1970 (negative before it), in the proleptic Gregorian calendar.
inline int64_t dayNumber(const CivilDate& date) {
    const int64_t year = date.month <= 2 ? date.year - 1 : date.year;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear =
        (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

inline CivilDate civilDate(int64_t number) {
    const int64_t z = number + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shifted = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    const int month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), month, day};
}

// 0 for Monday to 6 for Sunday.
inline int weekdayOf(const CivilDate& date) {
    const int64_t number = dayNumber(date) + 3;  // 1 January 1970 was a Thursday
    return static_cast<int>(((number % 7) + 7) % 7);
}

}  // namespace calsum
