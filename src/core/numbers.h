#pragma once
// Number conversions and counter arithmetic that never overflow: values clamp at the
// 32-bit limits as strtol clamps.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <string_view>

#include "core/little_words.h"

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

// shortNumber for the few digits of a count or a length: when four bytes from at lie in
// text and hold fewer than four digits, the digits are found in one word and combined with
// two multiplies; the plain one otherwise. Inlined whole into the line's path.
[[gnu::always_inline]] inline int32_t fewDigitsNumber(std::string_view text, std::size_t& at) {
    constexpr uint32_t kOnes = 0x01010101;
    if (text.size() - at >= sizeof(uint32_t)) {
        const auto digits = static_cast<uint32_t>(littleHalfWord(text.data() + at)) ^ kOnes * '0';
        // A byte's top bit is set unless it held a digit. A carry out of a byte that held
        // none spoils only the bytes after it, and only the first byte without one counts.
        const uint32_t others = (digits | (digits + kOnes * 0x76)) & kOnes * 0x80;
        if (others != 0) {
            const auto count = static_cast<unsigned>(std::countr_zero(others)) / 8;
            if (count == 0)
                return 0;
            at += count;
            // The digits moved to the top bytes, zeros before them: pairs, then both pairs.
            uint32_t value = digits << (32 - 8 * count);
            value = (value * 10 + (value >> 8)) & 0x00FF00FF;
            return static_cast<int32_t>((value * 100 + (value >> 16)) & 0xFFFF);
        }
    }
    return shortNumber(text, at);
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
