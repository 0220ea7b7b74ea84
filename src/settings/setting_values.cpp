/*
 * Turns the text of an option or keyword into checked setting values. Numbers are judged digit by
 * digit before any arithmetic, and a refused value comes back as false or 0, except for sort keys,
 * which fall back to 1.
 */
#include "settings/setting_values.h"

#include "core/calendar.h"
#include "core/numbers.h"

namespace calsum {

namespace {

// True for empty text as well, so numberWithin tests for a missing whole part or fraction itself.
bool allDigits(std::string_view text) {
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

}  // namespace

// With highest 1439, "1439.0" passes and "1439.5" fails; "5." and ".5" fail for want of digits on
// one side of the point.
bool numberWithin(std::string_view text, int32_t lowest, int32_t highest) {
    const std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    if (whole.empty() || !allDigits(whole) || !allDigits(fraction) ||
        (point != std::string_view::npos && fraction.empty()))
        return false;
    while (whole.size() > 1 && whole[0] == '0') whole.remove_prefix(1);
    // Leading zeros are gone by now, and nine digits at most keep the sum below within int32_t.
    if (whole.size() > 9)
        return false;  // far above any highest
    int32_t value = 0;
    for (const char c : whole) value = value * 10 + (c - '0');
    const bool fractionShown = fraction.find_first_not_of('0') != std::string_view::npos;
    return value >= lowest && (value < highest || (value == highest && !fractionShown));
}

// 90 minutes give 24 - 1.5 = 22.5 hours. The range is not checked here.
float availableHours(std::string_view netmailMinutes) {
    return toSingle(24.0 - decimalValue(netmailMinutes) / 60.0);
}

void setSortOrder(int32_t& key, int32_t& direction, int32_t highestKey, std::string_view keyText,
                  std::string_view directionText) {
    key = integerValue(keyText);
    if (key > highestKey || key < 1)
        key = 1;
    direction = directionText == "A" ? 1 : -1;
}

namespace {

// Up to maxDigits decimal digits, no sign, from lowest to highest; 0 for anything else.
int32_t boundedDecimal(std::string_view text, std::size_t maxDigits, int32_t lowest,
                       int32_t highest) {
    // The length limit counts leading zeros, so "0366" is refused as days, and it keeps the sum
    // from overflowing.
    if (text.empty() || text.size() > maxDigits)
        return 0;
    int32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
    }
    // 0 can mean refused only while lowest is above 0.
    return value >= lowest && value <= highest ? value : 0;
}

}  // namespace

int32_t periodDaysValue(std::string_view text) {
    return boundedDecimal(text, 3, 1, kMostPeriodDays);
}

int32_t tableLimitValue(std::string_view text, int32_t lowest) {
    return boundedDecimal(text, 5, lowest, kMostTableLimit);
}

namespace {

// "2026-11" or "2026-11-02" (dayed): the year, the month and the day (1 for a month).
std::optional<CivilDate> calendarValue(std::string_view text, bool dayed) {
    if (dayed)
        return readIsoDate(text);
    // The length test comes first so that only a bare month gets a day: "2026-11" becomes
    // "2026-11-01".
    if (text.size() != 7)
        return std::nullopt;
    return readIsoDate(std::string(text) + "-01");
}

}  // namespace

// Fills a separate choice and copies it over only on success. Days without a value fail, as empty
// text gives 0.
bool choosePeriod(PeriodChoice& period, PeriodUnit unit, std::optional<std::string_view> value) {
    PeriodChoice chosen;
    chosen.unit = unit;
    if (unit == PeriodUnit::days) {
        chosen.days = periodDaysValue(value.value_or(std::string_view()));
        if (chosen.days == 0)
            return false;
    } else if (value) {
        chosen.within = calendarValue(*value, unit == PeriodUnit::week);
        if (!chosen.within)
            return false;
    }
    period = chosen;
    return true;
}

// Replaces any page length set earlier.
void setBulletinMode(ReportSettings& settings, std::string_view followOnFile) {
    settings.bulletinMode = true;
    settings.linesPerPage = 21;
    settings.followOnFile = followOnFile.empty() ? std::string(" ") : std::string(followOnFile);
}

}  // namespace calsum
