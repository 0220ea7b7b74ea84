// The years of a period from a log that has none: the run's date, the times the month went
// back, a day past its month's length, and a year found by a search of the whole log.
#include "export/period_dates.h"

#include <gtest/gtest.h>

#include <string>

namespace calsum {
namespace {

ClockReading on(int year, int month, int day) {
    ClockReading clock;
    clock.yearsSince1900 = year - 1900;
    clock.month = month;
    clock.day = day;
    return clock;
}

TEST(PeriodDates, YearsFromTheRunsDateOrFromTheSearch) {
    struct Case {
        ClockReading now;
        CalendarDay first;
        CalendarDay last;
        int turns;
        int firstYear;         // 0: from the clock
        const char* isoFirst;  // nullptr: no date
        const char* isoLast;
    } cases[] = {
        {on(2026, 7, 1), {6, 22}, {6, 28}, 0, 0, "2026-06-22", "2026-06-28"},
        {on(2026, 6, 28), {6, 22}, {6, 28}, 0, 0, "2026-06-22", "2026-06-28"},  // on the day
        {on(2026, 6, 27), {6, 22}, {6, 28}, 0, 0, "2025-06-22", "2025-06-28"},  // still to come
        // The year's end: run on 4 Jan, a week from 28 Dec, the month went back once.
        {on(2027, 1, 4), {12, 28}, {1, 3}, 1, 0, "2026-12-28", "2027-01-03"},
        {on(2027, 1, 1), {12, 24}, {12, 31}, 0, 0, "2026-12-24", "2026-12-31"},
        // A log of several years.
        {on(2026, 3, 1), {1, 5}, {2, 20}, 3, 0, "2023-01-05", "2026-02-20"},
        // A day past its month's length is the month's last day in the year found, so the
        // first date is never after the last.
        {on(2027, 3, 1), {2, 20}, {2, 29}, 0, 0, "2027-02-20", "2027-02-28"},
        {on(2028, 3, 5), {2, 29}, {3, 4}, 0, 0, "2028-02-29", "2028-03-04"},
        {on(2100, 3, 5), {2, 29}, {3, 1}, 0, 0, "2100-02-28", "2100-03-01"},
        {on(2026, 5, 10), {4, 31}, {5, 2}, 0, 0, "2026-04-30", "2026-05-02"},
        // 31 Mar as written is later than a run on 30 Mar: the year before.
        {on(2026, 3, 30), {3, 31}, {3, 31}, 0, 0, "2025-03-31", "2025-03-31"},
        // The search gave the first year: the clock plays no part.
        {on(2030, 1, 1), {12, 28}, {1, 3}, 1, 2024, "2024-12-28", "2025-01-03"},
        {on(2030, 1, 1), {2, 27}, {2, 29}, 0, 2024, "2024-02-27", "2024-02-29"},
        // No dated call line; more new years than the calendar has had.
        {on(2026, 7, 1), {0, 0}, {0, 0}, 0, 0, nullptr, nullptr},
        {on(2026, 7, 1), {6, 22}, {6, 28}, 3000, 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const LogDating dating{c.first, c.last, c.turns, c.firstYear};
        const auto dates = periodDates(dating, c.now);
        const std::string what = std::to_string(c.first.day) + "." + std::to_string(c.first.month);
        if (c.isoFirst == nullptr) {
            EXPECT_FALSE(dates.has_value()) << what;
            continue;
        }
        ASSERT_TRUE(dates.has_value()) << what;
        EXPECT_EQ(dates->first, c.isoFirst) << what;
        EXPECT_EQ(dates->last, c.isoLast) << what;
    }
}

}  // namespace
}  // namespace calsum
