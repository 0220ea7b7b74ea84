// The log's dates: which day and month words are a date, the calendar's arithmetic that
// the weeks and months are found with, ISO dates and the last dated line's year.
#include "core/calendar.h"

#include <gtest/gtest.h>

namespace calsum {
namespace {

TEST(Calendar, DayAndMonthWordsThatAreADate) {
    struct Case {
        const char* day;
        const char* month;
        int wantMonth;  // 0: no date
        int wantDay;
    } cases[] = {
        {"22", "Jun", 6, 22}, {"5", "Jan", 1, 5},   {"05", "Dec", 12, 5},
        {"31", "Jun", 6, 31},  // past the month's length, still a date
        {"29", "Feb", 2, 29}, {"0", "Jun", 0, 0},   {"32", "Jun", 0, 0},
        {"122", "Jun", 0, 0}, {"+1", "Jun", 0, 0},  {"", "Jun", 0, 0},
        {"22", "jun", 0, 0},  {"22", "June", 0, 0}, {"22", "", 0, 0},
    };
    for (const Case& c : cases) {
        const auto date = calendarDay(c.day, c.month);
        EXPECT_EQ(date ? date->month : 0, c.wantMonth) << c.day << " " << c.month;
        EXPECT_EQ(date ? date->day : 0, c.wantDay) << c.day << " " << c.month;
    }
}

TEST(Calendar, DayNumbersAndWeekdays) {
    EXPECT_EQ(dayNumber({1970, 1, 1}), 0);
    EXPECT_EQ(dayNumber({2000, 3, 1}), 11017);  // 30 years, 7 leap days, then Jan and Feb
    EXPECT_EQ(weekdayOf({2026, 11, 2}), 0);     // a Monday
    EXPECT_EQ(weekdayOf({2026, 11, 8}), 6);     // the Sunday after it
    EXPECT_EQ(weekdayOf({1969, 12, 31}), 2);    // a Wednesday, before day 0
    for (const CivilDate date : {CivilDate{2024, 2, 29}, CivilDate{2100, 3, 1},
                                 CivilDate{1969, 12, 31}, CivilDate{2026, 12, 31}})
        EXPECT_EQ(civilDate(dayNumber(date)), date);
    EXPECT_EQ(civilDate(dayNumber({2024, 2, 28}) + 1), (CivilDate{2024, 2, 29}));
    EXPECT_EQ(civilDate(dayNumber({2023, 2, 28}) + 1), (CivilDate{2023, 3, 1}));
    EXPECT_EQ(dateInYear(2027, {2, 29}), (CivilDate{2027, 2, 28}));
    EXPECT_EQ(dateInYear(2026, {4, 31}), (CivilDate{2026, 4, 30}));
}

TEST(Calendar, IsoDatesReadOnlyWhenTheyAreARealDay) {
    EXPECT_EQ(isoDate({2026, 6, 2}), "2026-06-02");
    EXPECT_EQ(isoDate({987, 12, 31}), "0987-12-31");
    EXPECT_EQ(readIsoDate("2024-02-29"), (CivilDate{2024, 2, 29}));
    EXPECT_EQ(readIsoDate("0001-01-01"), (CivilDate{1, 1, 1}));
    EXPECT_EQ(readIsoDate("9999-12-31"), (CivilDate{9999, 12, 31}));
    for (const char* text :
         {"2026-02-29", "1900-02-29", "2026-04-31", "2026-13-01", "2026-00-10", "2026-06-00",
          "0000-01-01", "2026-6-02", "2026-06-022", "2026/06/02", "+026-06-02", "2026-06-0x", ""})
        EXPECT_EQ(readIsoDate(text), std::nullopt) << text;
}

TEST(Calendar, TheLastDatedLineTakesTheRunsYearUnlessItsDayIsStillToCome) {
    const ClockReading run{.month = 1, .day = 4, .yearsSince1900 = 127};  // 4 January 2027
    EXPECT_EQ(lastDatedYear({1, 4}, run), 2027);
    EXPECT_EQ(lastDatedYear({1, 3}, run), 2027);
    EXPECT_EQ(lastDatedYear({1, 5}, run), 2026);
    EXPECT_EQ(lastDatedYear({12, 28}, run), 2026);
}

}  // namespace
}  // namespace calsum
