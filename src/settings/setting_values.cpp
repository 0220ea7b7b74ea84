/*
 * Turns the text of a setting into its stored value, replacing unusable sort keys with a default
 * and reporting unusable day counts as 0.
 */
#include "settings/setting_values.h"

#include "core/numbers.h"

namespace calsum {

// "90" gives 24 - 1.5 = 22.5 hours.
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

int32_t periodDaysValue(std::string_view text) {
    // Three digits at most keep the sum below 1000, so it cannot overflow.
    if (text.empty() || text.size() > 3)
        return 0;
    int32_t days = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return 0;
        days = days * 10 + (c - '0');
    }
    // "367" gives 0, just like "0" itself.
    return days <= kMostPeriodDays ? days : 0;
}

void setBulletinMode(ReportSettings& settings, std::string_view followOnFile) {
    settings.bulletinMode = true;
    settings.linesPerPage = 21;
    settings.followOnFile = followOnFile.empty() ? std::string(" ") : std::string(followOnFile);
}

}  // namespace calsum
