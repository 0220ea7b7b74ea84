/*
 * Checks how text becomes integers and decimals, and that adding to a 32-bit counter stops at its
 * limits. The parsers run over tables pairing a text with its expected result; the short-number
 * reader also moves a position, checked after each call. Addition is tried on chosen values, then
 * compared with a clamped 64-bit sum.
 */
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace calsum {
namespace {

TEST(Numbers, IntegerValueReadsLikeStrtolAndClamps) {
    struct Case {
        const char* text;
        // Leading zeros do not count towards overflow, so the long run of them before 42 still
        // gives 42; a sign must touch its digit, so "- 3" gives 0.
        int32_t value;
    } cases[] = {
        {"37", 37},
        {"  01", 1},
        {"-12,", -12},
        {"+5x", 5},
        {"abc", 0},
        {"", 0},
        {"- 3", 0},
        {"\t9", 9},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
        {"2147483647", 2147483647},
        {"000000000000000000000042", 42},
    };
    for (const Case& c : cases) EXPECT_EQ(integerValue(c.text), c.value) << c.text;
}

TEST(Numbers, ShortNumbersAreTheFirstEightDigitsAtMost) {
    struct Case {
        std::string_view text;
        std::size_t from;
        int32_t value;
        // Without a digit at `from` the value is 0 and the position stays; "123456789" stops at 8
        // with the 9 unread, which keeps the value within int32_t.
        std::size_t after;
    } cases[] = {
        {"41, Len=16", 0, 41, 2},
        {"7", 0, 7, 1},
        {"", 0, 0, 0},
        {"x12", 0, 0, 0},
        {"=007,", 1, 7, 4},
        {"123456789", 0, 12345678, 8},
        {"99999999", 0, 99999999, 8},
        {"Len=16", 4, 16, 6},
        {"12", 2, 0, 2},
        {"-5", 0, 0, 0},
        {"3:05", 0, 3, 1},
        {"1/2", 0, 1, 1},
    };
    for (const Case& c : cases) {
        // A copy, because shortNumber advances the position it is given.
        std::size_t at = c.from;
        EXPECT_EQ(shortNumber(c.text, at), c.value) << c.text;
        EXPECT_EQ(at, c.after) << c.text;
    }
}

TEST(Numbers, AdditionsSaturateAtTheLimits) {
    int32_t counter = std::numeric_limits<int32_t>::max() - 1;
    addSaturated(counter, 5);
    EXPECT_EQ(counter, std::numeric_limits<int32_t>::max());
    counter = std::numeric_limits<int32_t>::min();
    addSaturated(counter, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(counter, std::numeric_limits<int32_t>::min());
    counter = 40;
    addSaturated(counter, -2);
    EXPECT_EQ(counter, 38);
}

TEST(Numbers, AdditionsAreTheClampedWideSum) {
    // The one-add path and the wide sum at and around both limits, with amounts beyond the
    // 32-bit range too.
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    const int64_t counters[] = {kMin, kMin + 1, -1, 0, 1, kMax - 1, kMax};
    const int64_t amounts[] = {kMin - 5, kMin - 1, kMin, -2, -1, 0, 1, 2, kMax, kMax + 1, kMax * 4};
    for (const int64_t start : counters)
        for (const int64_t amount : amounts) {
            auto counter = static_cast<int32_t>(start);
            addSaturated(counter, amount);
            // The sum is taken in 64 bits so that it cannot overflow before the clamp: kMax - 1
            // plus 2 is 2147483648, clamped to 2147483647.
            EXPECT_EQ(counter, std::clamp(start + amount, kMin, kMax)) << start << " + " << amount;
        }
}

TEST(Numbers, DecimalValueAndSinglePrecision) {
    EXPECT_DOUBLE_EQ(decimalValue("90"), 90.0);
    EXPECT_DOUBLE_EQ(decimalValue(" 2.5x"), 2.5);
    EXPECT_DOUBLE_EQ(decimalValue("none"), 0.0);
    // 1e300 fits a double but is beyond the largest float, so narrowing gives infinity.
    EXPECT_TRUE(std::isinf(toSingle(decimalValue("1e300"))));
    EXPECT_TRUE(std::isnan(toSingle(decimalValue("nan"))));
    EXPECT_FLOAT_EQ(toSingle(1e30), 1e30f);
}

}  // namespace
}  // namespace calsum
