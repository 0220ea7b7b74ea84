/*
 * Checks single bytes of code page 437 against their screen glyphs, and a whole text converted to
 * UTF-8.
 */
#include "text/cp437.h"

#include <gtest/gtest.h>

namespace calsum {
namespace {

TEST(Cp437, ShowsEveryByteAsThePcScreenDoes) {
    const struct {
        unsigned char byte;
        const char* utf8;
    } cases[] = {
        {0x00, " "},      {0x01, "\u263A"}, {0x07, "\u2022"}, {0x0D, "\u266A"},
        {0x1B, "\u2190"}, {0x7F, "\u2302"}, {'A', "A"},       {0x80, "\u00C7"},
        {0xB0, "\u2591"}, {0xB3, "\u2502"}, {0xC0, "\u2514"}, {0xC4, "\u2500"},
        {0xD9, "\u2518"}, {0xE1, "\u00DF"}, {0xFE, "\u25A0"}, {0xFF, "\u00A0"},
    };
    for (const auto& c : cases) EXPECT_EQ(cp437Character(c.byte), c.utf8) << int(c.byte);
}

// 0x1B and 0x07 pass through here, although cp437Character turns the same bytes into an arrow and
// a bullet.
TEST(Cp437, TextKeepsItsAsciiAndControlBytes) {
    EXPECT_EQ(cp437ToUtf8("M\x81ller\x1b\x07 \xB2"), "M\u00FCller\x1b\x07 \u2593");
}

}  // namespace
}  // namespace calsum
