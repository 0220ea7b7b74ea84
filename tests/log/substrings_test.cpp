/*
 * Checks the helpers that cut the right, left and middle part out of a text. The tables share one
 * row type, and a request that a helper cannot meet must give the text back whole, not an empty
 * one.
 */
#include "log/substrings.h"

#include <gtest/gtest.h>

namespace calsum {
namespace {

struct Case {
    const char* text;
    int32_t start;  // midOf only
    int32_t count;
    const char* result;
};

TEST(Substrings, RightAndLeftFallBackToTheWholeText) {
    const Case right[] = {
        {"20:29:26", 0, 2, "26"},        {"20:29:26", 0, 8, "20:29:26"},
        {"20:29:26", 0, 9, "20:29:26"},  {"20:29:26", 0, 0, "20:29:26"},
        {"20:29:26", 0, -3, "20:29:26"}, {"", 0, 1, ""},
    };
    for (const Case& c : right)
        EXPECT_EQ(rightOf(c.text, c.count), c.result) << c.text << " " << c.count;
    const Case left[] = {
        {"20:29:26", 0, 2, "20"},       {" 9:05:17", 0, 2, " 9"}, {"20:29:26", 0, 9, "20:29:26"},
        {"20:29:26", 0, 0, "20:29:26"}, {"5", 0, 2, "5"},         {"", 0, 0, ""},
    };
    for (const Case& c : left)
        EXPECT_EQ(leftOf(c.text, c.count), c.result) << c.text << " " << c.count;
}

// start counts from 1, and the text must hold at least start - 1 + count characters: 4 and 1 take
// characters 4 and 5 of 20:29:26, "29". In the last row that sum exceeds int32_t, and the whole
// text is still expected.
TEST(Substrings, MidSelectsCountPlusOneCharacters) {
    const Case cases[] = {
        {"20:29:26", 4, 1, "29"},  // the minute of a time
        {" 9:05:17", 4, 1, "05"},
        {"abcdef", 1, 2, "abc"},
        {"abcdef", 5, 1, "ef"},
        {"abcdef", 6, 1, "f"},       // the text ends first
        {"abcdef", 6, 2, "abcdef"},  // shorter than start - 1 + count
        {"abcdef", 8, 1, "abcdef"},
        {"abcdef", 0, 1, "abcdef"},
        {"abcdef", 2, 0, "abcdef"},
        {"", 1, 1, ""},
        {"abcdef", 2147483647, 2147483647, "abcdef"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(midOf(c.text, c.start, c.count), c.result)
            << c.text << " " << c.start << " " << c.count;
}

}  // namespace
}  // namespace calsum
