#pragma once
// The years of a period whose log gives only days and months.
#include <optional>
#include <string>

#include "core/calendar.h"
#include "core/store.h"
#include "platform/clock.h"

namespace calsum {

struct PeriodDates {
    std::string first;  // ISO dates, "2026-06-22"
    std::string last;
};

// The period's first and last dated call lines with their years. The last dated call line
// of the log takes the run's year, or the year before when its day is still to come this
// year; each turn of the month back is a year earlier. A search of the whole log gives the
// first one's year itself (the period then counts its years from there). A day past its
// month's length is that month's last day. None without a dated call line.
std::optional<PeriodDates> periodDates(const LogDating& dating, const ClockReading& now);

}  // namespace calsum
