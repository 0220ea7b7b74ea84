#include <cmath>
#include <limits>

#include "core/numbers.h"
#include "reports/system_sections.h"

namespace calsum {
namespace {

// Keeps the minutes graph to the rows that 16-bit minutes could ever need.
constexpr int64_t kMostMinutesRows = 6560;

int64_t ceilDivide(int64_t dividend, int64_t divisor) {
    return (dividend + divisor - 1) / divisor;
}

// No capacity leaves every hour at 0 %; so does a negative one, which could otherwise turn
// the negative minutes of a corrupt line into a full column.
float percentOfCapacity(int32_t minutes, int32_t capacity) {
    if (capacity <= 0)
        return 0.0f;
    float share = static_cast<float>(static_cast<double>(minutes) / capacity);
    return static_cast<float>(static_cast<double>(share) * 100.0);
}

}  // namespace

int32_t hourCapacity(float callsPerHour, int32_t dayCount) {
    double capacity = std::trunc(static_cast<double>(callsPerHour)) * dayCount;
    // Also catches an infinite calls-per-hour over no days.
    if (std::isnan(capacity))
        return 0;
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
        if (minutes[hour] > capacity && minutes[hour + 1] < capacity) {
            addSaturated(minutes[hour + 1], int64_t{minutes[hour]} - capacity);
            minutes[hour] = capacity;
        }
    }
}

int64_t minutesGraphStep(int64_t firstRow, int32_t dayCount) {
    int64_t step = dayCount <= 3 ? 5 : dayCount <= 6 ? 10 : 15;
    if (firstRow > 0 && ceilDivide(firstRow, step) > kMostMinutesRows)
        step = 5 * ceilDivide(firstRow, 32800);
    return step;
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
        if (hour >= 1 && minutes > figures.minutes[hour - 1] &&
            minutes > figures.minutes[static_cast<std::size_t>(figures.busiestHour)])
            figures.busiestHour = static_cast<int32_t>(hour);
    }
    return figures;
}

void computeHourlyUse(Store& store) {
    const HourlyFigures figures = hourlyFigures(store.hourly.minutesPerHour,
                                                store.settings.callsPerHour, store.totals.dayCount);
    store.hourly.minutesPerHour = figures.minutes;
    store.hourly.percentPerHour = figures.percent;
    store.totals.busiestHour = figures.busiestHour;
}

}  // namespace calsum
