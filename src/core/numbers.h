#pragma once
// Number conversions and counter arithmetic that never overflow: values clamp at the
// 32-bit limits as strtol clamps.
#include <cstdint>
#include <string_view>

namespace calsum {

// atoi/strtol: leading white space, optional sign, digits; 0 without digits; clamped.
int32_t integerValue(std::string_view text);
// strtod: 0 when there is no number.
double decimalValue(std::string_view text);
inline int32_t saturate(int64_t value) {
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}
// double to float without undefined behaviour: out-of-range values become +-infinity.
float toSingle(double value);
// counter += amount, clamped at the 32-bit limits.
inline void addSaturated(int32_t& counter, int64_t amount) {
    // Counters go up by small amounts, mostly 1: one add and an overflow test then.
    int32_t sum = 0;
    if (amount >= INT32_MIN && amount <= INT32_MAX &&
        !__builtin_add_overflow(counter, static_cast<int32_t>(amount), &sum)) {
        counter = sum;
        return;
    }
    counter = saturate(int64_t{counter} + amount);
}

}  // namespace calsum
