#include "text/ascii.h"

#include <gtest/gtest.h>

#include <string>

namespace calsum {
namespace {

// The word-at-a-time search against the byte-by-byte test: every byte value at every place
// of texts long enough for whole words and a tail, among bytes on both sides of the limits.
TEST(Ascii, ContainsControlByteFindsWhatIsControlByteFinds) {
    for (std::size_t size : {1, 7, 8, 9, 15, 16, 19, 32, 37}) {
        for (std::size_t at = 0; at < size; ++at) {
            for (int value = 0; value < 256; ++value) {
                for (char filler : {' ', '~', '\x80', '\xff', 'A'}) {
                    std::string text(size, filler);
                    text[at] = static_cast<char>(value);
                    bool expected = false;
                    for (char c : text) expected = expected || isControlByte(c);
                    ASSERT_EQ(containsControlByte(text), expected)
                        << size << " " << at << " " << value << " " << int(filler);
                }
            }
        }
    }
    EXPECT_FALSE(containsControlByte(""));
}

}  // namespace
}  // namespace calsum
