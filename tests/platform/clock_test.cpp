/*
 * Checks clock readings with the time fixed through SOURCE_DATE_EPOCH and the zone through TZ,
 * calling tzset after each zone change so that the C library takes it up.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "support/posix_calls.h"

namespace calsum {
namespace {

TEST(Clock, SourceDateEpochPinsTheReading) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    ::setenv("SOURCE_DATE_EPOCH", "946684799", 1);  // 1999-12-31 23:59:59
    ClockReading reading = readClock();
    EXPECT_EQ(reading.month, 12);
    EXPECT_EQ(reading.day, 31);
    EXPECT_EQ(reading.yearsSince1900, 99);
    EXPECT_EQ(reading.hour, 23);
    EXPECT_EQ(reading.minute, 59);
    EXPECT_EQ(reading.second, 59);
    ::setenv("SOURCE_DATE_EPOCH", "946684800", 1);
    // One second later is the year 2000, which counts on to 100 instead of starting again at 0.
    EXPECT_EQ(readClock().yearsSince1900, 100);
    // Not a decimal number of seconds: the real clock is used.
    ::setenv("SOURCE_DATE_EPOCH", "12abc", 1);
    EXPECT_GE(readClock().yearsSince1900, 120);
    ::unsetenv("SOURCE_DATE_EPOCH");
}

TEST(Clock, ReadingCarriesTheOffsetFromUtc) {
    ::setenv("SOURCE_DATE_EPOCH", "1782252413", 1);  // 2026-06-23 22:06:53 UTC
    // POSIX zone strings count westward, so IST-5:30 lies east: 22:06 plus 5:30 is 3:36 the next
    // day. EST5EDT is on summer time in June, four hours behind UTC instead of five.
    const struct {
        const char* zone;
        int hour;
        int offset;
    } cases[] = {{"UTC", 22, 0},
                 {"EST5EDT,M3.2.0,M11.1.0", 18, -4 * 3600},
                 {"IST-5:30", 3, 5 * 3600 + 1800},
                 {"EST5", 17, -5 * 3600}};
    for (const auto& c : cases) {
        ::setenv("TZ", c.zone, 1);
        ::tzset();
        ClockReading reading = readClock();
        EXPECT_EQ(reading.hour, c.hour) << c.zone;
        EXPECT_EQ(reading.utcOffsetSeconds, c.offset) << c.zone;
    }
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    ::unsetenv("SOURCE_DATE_EPOCH");
}

}  // namespace
}  // namespace calsum
