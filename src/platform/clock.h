#pragma once
// One reading of the local date and time; SOURCE_DATE_EPOCH pins it for reproducible reports.

namespace calsum {

struct ClockReading {
    int month = 1;  // 1 to 12
    int day = 1;
    int yearsSince1900 = 70;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int utcOffsetSeconds = 0;  // local time minus UTC at that instant
};

ClockReading readClock();

}  // namespace calsum
