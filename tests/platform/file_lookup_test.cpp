/*
 * Tests that a file lookup takes the exact name if it exists, else a name differing only in case.
 */
#include "platform/file_lookup.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace calsum {
namespace {

TEST(FileLookup, ExactNameWinsThenCaseBlindMatchInTheSameDirectory) {
    test::TempDir dir;
    test::writeFile(dir.file("calsum.cfg"), "");
    test::writeFile(dir.file("OPUS.LOG"), "");
    // P is 0x50 and p is 0x70, so OPUS.LOG comes first.
    test::writeFile(dir.file("Opus.log"), "");
    EXPECT_EQ(lookupFile(dir.file("calsum.cfg")), dir.file("calsum.cfg"));
    EXPECT_EQ(lookupFile(dir.file("CALSUM.CFG")), dir.file("calsum.cfg"));
    // Several candidates: the first in byte order.
    EXPECT_EQ(lookupFile(dir.file("opus.log")), dir.file("OPUS.LOG"));
    // Without a match the name comes back as it was asked for.
    EXPECT_EQ(lookupFile(dir.file("missing.log")), dir.file("missing.log"));
    EXPECT_EQ(lookupFile(dir.path + "/nodir/opus.log"), dir.path + "/nodir/opus.log");
}

}  // namespace
}  // namespace calsum
