#include "platform/internal/local_time.h"

namespace calsum {

bool toLocalTime(std::time_t instant, std::tm& local) {
    return localtime_s(&local, &instant) == 0;
}

// The local time read as UTC, less the instant: the offset of the local time.
int utcOffsetSeconds(const std::tm& local, std::time_t instant) {
    std::tm asUtc = local;
    return static_cast<int>(::_mkgmtime(&asUtc) - instant);
}

}  // namespace calsum
