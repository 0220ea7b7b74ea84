#include "platform/clock.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace calsum {
namespace {

bool sourceDateEpoch(std::time_t& instant) {
    const char* text = std::getenv("SOURCE_DATE_EPOCH");
    if (text == nullptr || *text == '\0')
        return false;
    for (const char* p = text; *p != '\0'; ++p)
        if (*p < '0' || *p > '9')
            return false;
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
#ifdef _WIN32
    if (localtime_s(&local, &instant) != 0)
        return reading;
#else
    if (localtime_r(&instant, &local) == nullptr)
        return reading;
#endif
    reading.month = local.tm_mon + 1;
    reading.day = local.tm_mday;
    reading.yearsSince1900 = local.tm_year;
    reading.hour = local.tm_hour;
    reading.minute = local.tm_min;
    reading.second = local.tm_sec;
#ifdef _WIN32
    // The local time read as UTC, less the instant: the offset of the local time.
    std::tm asUtc = local;
    reading.utcOffsetSeconds = static_cast<int>(::_mkgmtime(&asUtc) - instant);
#else
    reading.utcOffsetSeconds = static_cast<int>(local.tm_gmtoff);
#endif
    return reading;
}

}  // namespace calsum
