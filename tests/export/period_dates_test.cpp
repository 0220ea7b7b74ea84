// The years of a period from a log that has none: the run's date, the times the month went
// back, and 29 February.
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

TEST(PeriodDates, YearsFromTheRunsDate) {
    struct Case {
        ClockReading now;
        const char* first;
        const char* last;
        int turns;
        const char* isoFirst;  // nullptr: no date
        const char* isoLast;
    } cases[] = {
        {on(2026, 7, 1), "22 Jun", "28 Jun", 0, "2026-06-22", "2026-06-28"},
        {on(2026, 6, 28), "22 Jun", "28 Jun", 0, "2026-06-22", "2026-06-28"},  // on the day
        {on(2026, 6, 27), "22 Jun", "28 Jun", 0, "2025-06-22", "2025-06-28"},  // still to come
        // The year's end: run on 4 Jan, a week from 28 Dec, the month went back once.
        {on(2027, 1, 4), "28 Dec", "3 Jan", 1, "2026-12-28", "2027-01-03"},
        {on(2026, 12, 31), "24 Dec", "31 Dec", 0, "2026-12-24", "2026-12-31"},
        {on(2027, 1, 1), "24 Dec", "31 Dec", 0, "2026-12-24", "2026-12-31"},
        // A log of several years.
        {on(2026, 3, 1), "5 Jan", "20 Feb", 3, "2023-01-05", "2026-02-20"},
        // A single call line: no last date.
        {on(2026, 7, 1), "22 Jun", "", 0, "2026-06-22", "2026-06-22"},
        {on(1988, 6, 5), "05 Jun", "5 Jun", 0, "1988-06-05", "1988-06-05"},
        // 29 February: the latest leap year not after the year found.
        {on(2027, 3, 5), "29 Feb", "4 Mar", 0, "2024-02-29", "2027-03-04"},
        {on(2028, 3, 5), "29 Feb", "4 Mar", 0, "2028-02-29", "2028-03-04"},
        {on(2100, 3, 5), "29 Feb", "1 Mar", 0, "2096-02-29", "2100-03-01"},
        {on(2027, 3, 1), "20 Feb", "29 Feb", 0, "2027-02-20", "2024-02-29"},
        // Not dates.
        {on(2026, 7, 1), "", "28 Jun", 0, nullptr, nullptr},
        {on(2026, 7, 1), "22 jun", "28 Jun", 0, nullptr, nullptr},
        {on(2026, 7, 1), "22 June", "28 Jun", 0, nullptr, nullptr},
        {on(2026, 7, 1), "0 Jun", "28 Jun", 0, nullptr, nullptr},
        {on(2026, 7, 1), "32 Jun", "28 Jun", 0, nullptr, nullptr},
        {on(2026, 7, 1), "31 Jun", "28 Jun", 0, nullptr, nullptr},
        {on(2026, 7, 1), "122 Jun", "28 Jun", 0, nullptr, nullptr},
        {on(2026, 7, 1), "+1 Jun", "28 Jun", 0, nullptr, nullptr},
        {on(2026, 7, 1), "22 Jun", "28 ???", 0, nullptr, nullptr},
        {on(2026, 7, 1), "22 Jun", "28 Jun", 3000, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const auto dates = periodDates(c.first, c.last, c.turns, c.now);
        const std::string what = std::string(c.first) + " - " + c.last;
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
