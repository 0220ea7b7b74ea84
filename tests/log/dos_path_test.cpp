#include "log/dos_path.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/gcc12_restrict.h"

namespace calsum {
namespace {

// Keys found again by the name's bytes are those worked out: names that differ only in a
// NUL where the bytes before a name are cleared, in where they start, in their drive or
// their directories, each seen again in another line, past the point where the table of
// known names is full.
TEST(DosPath, KnownKeysAreTheKeysWorkedOut) {
    std::mt19937 random(11);
    const std::string alphabet("AaZzbc.\\/:x\0", 12);
    ChunkKeys known;
    // Pairs with the same bytes once the bytes before the name are cleared, a NUL where the
    // other has its separator, first of all, so that some share a probe run.
    std::vector<std::string> paths;
    for (int pair = 0; pair < 500; ++pair) {
        std::string name = "N" + std::to_string(pair) + ".ZIP";
        paths.push_back(std::string("C:\\FILES\\D\\") + '\0' + name);
        paths.push_back("C:\\FILES\\D\\\\" + name);
    }
    const std::size_t pairs = paths.size();
    for (std::size_t round = 0; round < 6000; ++round) {
        std::string path;
        if (round < pairs) {
            path = paths[round];
        } else if (random() % 3 == 0) {
            path = paths[random() % paths.size()];
        } else {
            path.assign(random() % 30, 'x');
            for (char& c : path) c = alphabet[random() % alphabet.size()];
            if (path.size() >= 2 && random() % 2 == 0)
                path[1] = ':';
            paths.push_back(path);
        }
        const std::string line = std::string(16 + random() % 8, ' ') + path + "\n";
        const std::string_view inLine =
            std::string_view(line).substr(line.size() - 1 - path.size(), path.size());
        EXPECT_TRUE(loweredFileNameKey(known, inLine, line).key == loweredFileNameKey(inLine))
            << path;
    }
    EXPECT_EQ(2 * known.used, known.entries.size());  // the table filled
}

}  // namespace
}  // namespace calsum
