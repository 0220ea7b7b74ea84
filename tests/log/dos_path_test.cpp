#include "log/dos_path.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "text/ascii.h"

namespace calsum {
namespace {

// Paths of every length with separators, dots, drives and letters at the edges of the
// case ranges, anywhere in a line: the fast split reads 16-byte chunks back from the
// path's end, and the key reads words that may end where the line ends.
TEST(DosPath, SplitAndKeyInALineAreThoseOfTheByteLoop) {
    std::mt19937 random(5);
    const std::string alphabet = "AZaz@[`{\x80\xC1\xDA.\\/:x";
    for (int round = 0; round < 20000; ++round) {
        std::string path(random() % 40, 'x');
        for (char& c : path) c = alphabet[random() % alphabet.size()];
        if (path.size() >= 2 && random() % 2 == 0)
            path[1] = ':';
        const std::string before(16 + random() % 20, ' ');
        const std::string after = random() % 2 == 0 ? "" : std::string(random() % 12, '\n');
        const std::string line = before + path + after;
        const std::string_view inLine = std::string_view(line).substr(before.size(), path.size());

        const DosFileName plain = dosFileName(inLine);
        const DosFileName fast = dosFileName(inLine, line);
        EXPECT_EQ(fast.base.data(), plain.base.data()) << path;
        EXPECT_EQ(fast.base.size(), plain.base.size()) << path;
        EXPECT_EQ(fast.extension.data(), plain.extension.data()) << path;
        EXPECT_EQ(fast.extension.size(), plain.extension.size()) << path;

        std::string lowered = std::string(plain.base) + std::string(plain.extension);
        lowerCase(lowered);
        EXPECT_TRUE(loweredFileNameKey(inLine, line) == nameKey(lowered)) << path;
    }
}

}  // namespace
}  // namespace calsum
