/*
 * Gets local time from localtime_r and the UTC offset from the tm_gmtoff it fills.
 */
#include "platform/internal/local_time.h"

namespace calsum {

bool toLocalTime(std::time_t instant, std::tm& local) {
    return localtime_r(&instant, &local) != nullptr;
}

int utcOffsetSeconds(const std::tm& local, std::time_t) {
    return static_cast<int>(local.tm_gmtoff);
}

}  // namespace calsum
