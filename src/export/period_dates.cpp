/*
 * Works out full ISO dates for a period whose ends are given as day and month. dayOfYear parses
 * both ends, periodDates counts the years back from the clock, and isoDate settles 29 February and
 * formats the result.
 */
#include "export/period_dates.h"

#include <string_view>

#include "core/calendar.h"
#include "text/format.h"

namespace calsum {
namespace {

struct DayOfYear {
    int month = 0;
    int day = 0;
};

// "22 Jun", as the call lines give it: a day of one or two digits, one blank, a month.
std::optional<DayOfYear> dayOfYear(std::string_view date) {
    const std::size_t blank = date.find(' ');
    // Rejecting npos and more than two characters here also keeps day small in the loop below.
    if (blank == 0 || blank > 2 || blank == std::string_view::npos)
        return std::nullopt;
    int day = 0;
    for (const char c : date.substr(0, blank)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        day = day * 10 + (c - '0');
    }
    const int month = monthNumber(date.substr(blank + 1));
    if (month == 0 || day < 1 || day > longestMonth(month))
        return std::nullopt;
    return DayOfYear{month, day};
}

bool later(const DayOfYear& a, const DayOfYear& b) {
    return a.month != b.month ? a.month > b.month : a.day > b.day;
}

std::string isoDate(int year, const DayOfYear& date) {
    // With 2026 as the year found, 29 February steps back to 2024.
    if (date.month == 2 && date.day == 29)
        while (!isLeapYear(year)) --year;
    return formatText("%04d-%02d-%02d", year, date.month, date.day);
}

}  // namespace

std::optional<PeriodDates> periodDates(const std::string& firstDate, const std::string& lastDate,
                                       int32_t monthTurns, const ClockReading& now) {
    const std::optional<DayOfYear> first = dayOfYear(firstDate);
    const std::optional<DayOfYear> last = lastDate.empty() ? first : dayOfYear(lastDate);
    if (!first || !last)
        return std::nullopt;
    const int thisYear = now.yearsSince1900 + 1900;
    // On 3 January 2026 a last date of 28 December is still to come, so it belongs to 2025; with
    // one month turn the first date falls in 2024. A last date equal to today stays in this year.
    const int lastYear = later(*last, DayOfYear{now.month, now.day}) ? thisYear - 1 : thisYear;
    const int firstYear = lastYear - monthTurns;
    if (firstYear < 1)
        return std::nullopt;  // more new years than the calendar has had
    return PeriodDates{isoDate(firstYear, *first), isoDate(lastYear, *last)};
}

}  // namespace calsum
