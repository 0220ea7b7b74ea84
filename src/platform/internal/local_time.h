#pragma once
// The system's own reading of an instant as local time.
#include <ctime>

namespace calsum {

// False when the instant cannot be read as a local time.
bool toLocalTime(std::time_t instant, std::tm& local);
// The local time minus UTC at that instant, in seconds.
int utcOffsetSeconds(const std::tm& local, std::time_t instant);

}  // namespace calsum
