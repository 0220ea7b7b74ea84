/*
 * Reads integers and decimals from text and narrows doubles to float, with a defined result for
 * values out of range.
 */
#include "core/numbers.h"

#include <cstdlib>
#include <limits>
#include <string>

namespace calsum {

float toSingle(double value) {
    if (value > std::numeric_limits<float>::max())
        return std::numeric_limits<float>::infinity();
    if (value < -std::numeric_limits<float>::max())
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

int32_t integerValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    constexpr int64_t kCap = int64_t{1} << 40;  // far beyond the 32-bit range
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Digits past the cap are read but dropped: the largest value, about 1.1e13, fits in 64
        // bits, and saturate then gives the 32-bit limit.
        if (value < kCap)
            value = value * 10 + (text[i] - '0');
    }
    return saturate(negative ? -value : value);
}

double decimalValue(std::string_view text) {
    // strtod needs a terminating zero, which a string_view does not promise.
    std::string copy(text);
    return std::strtod(copy.c_str(), nullptr);
}

}  // namespace calsum
