#pragma once
// Number conversions and counter arithmetic that never overflow: values clamp at the
// 32-bit limits as strtol clamps.
#include <algorithm>
#include <cstdint>
#include <string_view>

namespace calsum {

// atoi/strtol: leading white space, optional sign, digits; 0 without digits; clamped.
int32_t integerValue(std::string_view text);

// Up to eight digits of text from at on (at at most text.size()); at is left after them.
// Eight cannot reach the 32-bit limit.
inline int32_t shortNumber(std::string_view text, std::size_t& at) {
    int32_t value = 0;
    const std::size_t end = std::min(text.size(), at + 8);
    for (; at < end && text[at] >= '0' && text[at] <= '9'; ++at)
        value = value * 10 + (text[at] - '0');
    return value;
}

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
    counter = saturate(int64_t{counter} + amount);
}

}  // namespace calsum
