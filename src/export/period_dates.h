#pragma once
// The years of a period whose log gives only days and months.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/clock.h"

namespace calsum {

struct PeriodDates {
    std::string first;  // ISO dates, "2026-06-22"
    std::string last;
};

// The period's dates with their years: the last date's from the run's clock (the year
// before when that day is still to come this year), the first date's that year less
// monthTurns, the times the log's month went back. A 29 February takes the latest leap
// year not after the year so found. None when a date is not a day (1 to the month's
// length) and a month name "Jan" to "Dec"; an empty last date is the first date.
std::optional<PeriodDates> periodDates(const std::string& firstDate, const std::string& lastDate,
                                       int32_t monthTurns, const ClockReading& now);

}  // namespace calsum
