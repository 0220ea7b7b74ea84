#include "reports/system_sections.h"

namespace calsum {
namespace {

// Keeps the minutes graph to the rows that 16-bit minutes could ever need.
constexpr int64_t kMostMinutesRows = 6560;

int64_t ceilDivide(int64_t dividend, int64_t divisor) {
    return (dividend + divisor - 1) / divisor;
}

}  // namespace

int64_t minutesGraphStep(int64_t firstRow, int32_t dayCount) {
    int64_t step = dayCount <= 3 ? 5 : dayCount <= 6 ? 10 : 15;
    if (firstRow > 0 && ceilDivide(firstRow, step) > kMostMinutesRows)
        step = 5 * ceilDivide(firstRow, 32800);
    return step;
}

}  // namespace calsum
