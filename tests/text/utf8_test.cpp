#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace calsum {
namespace {

TEST(Utf8, OnlyWellFormedUtf8IsTakenAsIt) {
    struct Case {
        std::string text;
        bool utf8;
    } cases[] = {
        {"", true},
        {"plain ASCII", true},
        {"\xc3\x9c"
         "bersicht \xe2\x94\x80 \xf0\x9f\x93\x9e",
         true},                      // 2, 3 and 4 bytes
        {"\xf4\x8f\xbf\xbf", true},  // U+10FFFF
        {"\x9a"
         "bersicht",
         false},          // code page 437
        {"\xc3", false},  // cut short
        {"\xe2\x94", false},
        {"\x80", false},      // a continuation byte alone
        {"\xc0\xaf", false},  // overlong forms
        {"\xe0\x80\xaf", false},
        {"\xf0\x80\x80\xaf", false},
        {"\xed\xa0\x80", false},      // a surrogate
        {"\xf4\x90\x80\x80", false},  // past U+10FFFF
        {"\xf5\x80\x80\x80", false},
        {"\xc3\x28", false},  // no continuation
    };
    for (const Case& c : cases) EXPECT_EQ(isUtf8(c.text), c.utf8) << c.text;
    EXPECT_EQ(utf8OrCp437("\xc3\x9c"), "\xc3\x9c");
    EXPECT_EQ(utf8OrCp437("\x9a\xc3"), "\xc3\x9c\xe2\x94\x9c");
}

}  // namespace
}  // namespace calsum
