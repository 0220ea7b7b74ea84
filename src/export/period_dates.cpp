#include "export/period_dates.h"

#include "text/format.h"

namespace calsum {

std::string isoDate(const CivilDate& date) {
    return formatText("%04d-%02d-%02d", date.year, date.month, date.day);
}

std::optional<PeriodDates> periodDates(const LogDating& dating, const ClockReading& now) {
    if (dating.first.month == 0)
        return std::nullopt;
    int firstYear = dating.firstYear;
    int lastYear = firstYear + dating.monthTurns;
    if (firstYear == 0) {
        const int thisYear = now.yearsSince1900 + 1900;
        lastYear = isLater(dating.last, CalendarDay{now.month, now.day}) ? thisYear - 1 : thisYear;
        firstYear = lastYear - dating.monthTurns;
    }
    if (firstYear < 1 || lastYear > 9999)
        return std::nullopt;  // more new years than the calendar has had
    return PeriodDates{isoDate(dateInYear(firstYear, dating.first)),
                       isoDate(dateInYear(lastYear, dating.last))};
}

}  // namespace calsum
