/*
 * Computes the period's derived figures from plain inputs: the corrected call total, the load of
 * each hour, the average call, the utilisation and the daily rates. Nothing here changes the
 * store; hourlyFigures works on its own copy of the minutes. That function sets the order of the
 * hourly steps, first the capacity, then the carry, then percentages and busiest hour, so the last
 * two describe the minutes after the carry. Intermediate results are narrowed to single precision
 * at set points, and regrouping the arithmetic can change the last digits shown.
 */
#include "figures/formulas.h"

#include <cmath>
#include <limits>

#include "core/numbers.h"

namespace calsum {
namespace {

// No capacity leaves every hour at 0 %; so does a negative one, which could otherwise turn
// the negative minutes of a corrupt line into a full column.
float percentOfCapacity(int32_t minutes, int32_t capacity) {
    if (capacity <= 0)
        return 0.0f;
    // Rounds to float once after the division and again after the multiplication. The result can
    // pass 100, since an hour may keep an excess it could not hand on: 150 minutes against a
    // capacity of 120 give 125.
    float share = static_cast<float>(static_cast<double>(minutes) / capacity);
    return static_cast<float>(static_cast<double>(share) * 100.0);
}

}  // namespace

// The minutes are tested first, so a slot with neither minutes nor a name counts as an incomplete
// logon and leaves the call total alone.
CallerSlot classifyCallerSlot(const UserRecord& user) {
    if (user.minutesThisReport == 0)
        return CallerSlot::incompleteLogon;
    if (user.name.empty())
        return CallerSlot::unnamedCall;
    return CallerSlot::listed;
}

// With 50 calls, two unnamed slots with minutes and three slots without minutes, the call total
// becomes 48 and the incomplete logons 5, because unnamed calls count in both figures.
CallerTableTally tallyCallerTable(const Store& store) {
    CallerTableTally tally;
    tally.callTotal = store.totals.totalCalls;
    // Limits the range to the slots the table really holds. The arithmetic is signed, so an empty
    // table or a negative highestUser gives a last slot below 0 and the loop does not run. Slots
    // within the range must not be null.
    const int32_t lastSlot =
        std::min(store.highestUser, static_cast<int32_t>(store.userTable.size()) - 1);
    for (int32_t slot = 0; slot <= lastSlot; ++slot) {
        const UserRecord& user = *store.userTable[static_cast<std::size_t>(slot)];
        const CallerSlot kind = classifyCallerSlot(user);
        if (kind == CallerSlot::unnamedCall)
            addSaturated(tally.callTotal, -1);
        if (kind != CallerSlot::listed)
            addSaturated(tally.incompleteLogons, 1);
    }
    return tally;
}

int32_t hourCapacity(float callsPerHour, int32_t dayCount) {
    // The fraction is dropped before multiplying: 2.9 calls per hour over 7 days give 14, not 20.
    double capacity = std::trunc(static_cast<double>(callsPerHour)) * dayCount;
    // Also catches an infinite calls-per-hour over no days.
    if (std::isnan(capacity))
        return 0;
    // Both limits are checked before the cast, because converting a double outside the range of
    // int32_t is undefined behaviour. NaN has to be caught earlier, since it would fail both
    // comparisons and reach the cast.
    if (capacity >= std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (capacity <= std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(capacity);
}

void carryExcessMinutes(std::array<int32_t, 24>& minutes, int32_t capacity) {
    // A negative capacity carries nothing, whatever the hours hold.
    if (capacity < 0)
        return;
    // Upward, so minutes carried into an hour can travel on; the last hour keeps its excess.
    for (std::size_t hour = 0; hour + 1 < minutes.size(); ++hour) {
        // The whole excess moves if the next hour is below capacity, even when it does not fit.
        // With a capacity of 60, hours of 100, 30 and 0 become 60, 70 and 0, then 60, 60 and 10.
        // If the next hour is already full, the excess stays where it is.
        if (minutes[hour] > capacity && minutes[hour + 1] < capacity) {
            // Must come before the line that cuts this hour to capacity, as the excess is read
            // from it.
            addSaturated(minutes[hour + 1], int64_t{minutes[hour]} - capacity);
            minutes[hour] = capacity;
        }
    }
}

HourlyFigures hourlyFigures(const std::array<int32_t, 24>& minutesPerHour, float callsPerHour,
                            int32_t dayCount) {
    HourlyFigures figures;
    figures.capacity = hourCapacity(callsPerHour, dayCount);
    figures.minutes = minutesPerHour;
    carryExcessMinutes(figures.minutes, figures.capacity);
    for (std::size_t hour = 0; hour < figures.minutes.size(); ++hour) {
        const int32_t minutes = figures.minutes[hour];
        figures.percent[hour] = percentOfCapacity(minutes, figures.capacity);
        // Both comparisons are strict, so the earliest of equal hours wins: 10, 40, 40 gives hour
        // 1. If all hours are equal, hour 0 stays.
        if (hour >= 1 && minutes > figures.minutes[hour - 1] &&
            minutes > figures.minutes[static_cast<std::size_t>(figures.busiestHour)])
            figures.busiestHour = static_cast<int32_t>(hour);
    }
    return figures;
}

UsageFigures usageFigures(int32_t totalCalls, int32_t totalMinutes, const ReportSettings& settings,
                          int32_t dayCount) {
    UsageFigures usage;
    // Without calls the defaults go back with callsReported false, which also keeps the division
    // below from meeting a zero.
    if (totalCalls <= 0)
        return usage;
    usage.callsReported = true;
    usage.averageCallMinutes = toSingle(static_cast<double>(totalMinutes) / totalCalls);
    // Uses the calls per hour with their fraction, unlike the hour capacity.
    float possible = toSingle(static_cast<double>(settings.hoursPerDay) * settings.callsPerHour);
    possible = toSingle(static_cast<double>(possible) * dayCount);
    const float used = toSingle(static_cast<double>(totalCalls) * usage.averageCallMinutes);
    // Example: 10 hours a day at 6 calls per hour over 7 days make 420 possible; 60 calls with 210
    // minutes average 3.5, so 210 are used and the result is 50 percent. With nothing possible the
    // ratio is set to 0 instead of dividing by zero.
    const float ratio = possible == 0.0f ? 0.0f : toSingle(static_cast<double>(used) / possible);
    usage.utilisationPercent = toSingle(static_cast<double>(ratio) * 100.0);
    return usage;
}

double perDay(int32_t count, int32_t dayCount) {
    // The cast keeps the fraction: 10 over 4 days is 2.5.
    return dayCount == 0 ? 0.0 : static_cast<double>(count) / dayCount;
}

}  // namespace calsum
