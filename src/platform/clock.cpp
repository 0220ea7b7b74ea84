/*
 * Takes one instant, from SOURCE_DATE_EPOCH when that holds a usable number and otherwise from the
 * system clock, and breaks it into local date, time and UTC offset. If the conversion fails, the
 * reading keeps its defaults.
 */
#include "platform/clock.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "platform/internal/local_time.h"

namespace calsum {
namespace {

bool sourceDateEpoch(std::time_t& instant) {
    const char* text = std::getenv("SOURCE_DATE_EPOCH");
    if (text == nullptr || *text == '\0')
        return false;
    // strtoll would accept leading blanks, a sign or trailing text; only plain digits pass here.
    for (const char* p = text; *p != '\0'; ++p)
        if (*p < '0' || *p > '9')
            return false;
    // strtoll sets errno on overflow but does not clear it on success.
    errno = 0;
    long long seconds = std::strtoll(text, nullptr, 10);
    if (errno != 0)
        return false;
    instant = static_cast<std::time_t>(seconds);
    return true;
}

}  // namespace

ClockReading readClock() {
    std::time_t instant;
    if (!sourceDateEpoch(instant))
        instant = std::time(nullptr);
    std::tm local{};
    ClockReading reading;
    if (!toLocalTime(instant, local))
        return reading;
    reading.month = local.tm_mon + 1;
    reading.day = local.tm_mday;
    reading.yearsSince1900 = local.tm_year;
    reading.hour = local.tm_hour;
    reading.minute = local.tm_min;
    reading.second = local.tm_sec;
    reading.utcOffsetSeconds = utcOffsetSeconds(local, instant);
    return reading;
}

}  // namespace calsum
