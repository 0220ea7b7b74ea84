/*
 * Turns dates into ISO text and back, the reader taking only the fixed ten-character form with a
 * real day.
 */
#include "core/calendar.h"

#include "text/format.h"

namespace calsum {

std::string isoDate(const CivilDate& date) {
    return formatText("%04d-%02d-%02d", date.year, date.month, date.day);
}

std::optional<CivilDate> readIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto digits = [text](std::size_t at, std::size_t count) {
        int value = 0;
        for (std::size_t end = at + count; at < end; ++at) {
            if (text[at] < '0' || text[at] > '9')
                return -1;
            value = value * 10 + (text[at] - '0');
        }
        return value;
    };
    const CivilDate date{digits(0, 4), digits(5, 2), digits(8, 2)};
    // A field with a non-digit came back as -1 and fails here; "2023-02-29" fails because
    // daysInMonth gives 28.
    if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > daysInMonth(date.year, date.month))
        return std::nullopt;
    return date;
}

}  // namespace calsum
