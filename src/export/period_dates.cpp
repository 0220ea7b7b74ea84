/*
 * Gives a log's first and last dated days their years, counted from a known first year or back
 * from the run's date.
 */
#include "export/period_dates.h"

namespace calsum {

std::optional<PeriodDates> periodDates(const LogDating& dating, const ClockReading& now) {
    if (dating.first.month == 0)
        return std::nullopt;
    int firstYear = dating.firstYear;
    int lastYear = firstYear + dating.monthTurns;
    // If the last line falls in 2026 after one turn, the first is 2025.
    if (firstYear == 0) {
        lastYear = lastDatedYear(dating.last, now);
        firstYear = lastYear - dating.monthTurns;
    }
    if (firstYear < 1 || lastYear > 9999)
        return std::nullopt;  // more new years than the calendar has had
    return PeriodDates{isoDate(dateInYear(firstYear, dating.first)),
                       isoDate(dateInYear(lastYear, dating.last))};
}

}  // namespace calsum
