#include "platform/file_identity.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/test_support.h"

namespace calsum {
namespace {

TEST(FileIdentity, NamesOfOneFileAreTheSameFile) {
    test::TempDir dir;
    test::writeFile(dir.file("a"), "x");
    test::writeFile(dir.file("other"), "x");
    ASSERT_EQ(::symlink(dir.file("a").c_str(), dir.file("link").c_str()), 0);
    ASSERT_EQ(::link(dir.file("a").c_str(), dir.file("hard").c_str()), 0);
    ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0755), 0);
    const FileIdentity a = identifyFile(dir.file("a"));
    EXPECT_TRUE(sameFile(a, identifyFile(dir.file("link"))));
    EXPECT_TRUE(sameFile(a, identifyFile(dir.file("hard"))));
    EXPECT_TRUE(sameFile(a, identifyFile(dir.file("sub/../a"))));
    EXPECT_FALSE(sameFile(a, identifyFile(dir.file("other"))));
    // Names that do not exist yet: the same resolved directory and base name.
    EXPECT_TRUE(sameFile(identifyFile(dir.file("new")), identifyFile(dir.file("sub/../new"))));
    EXPECT_FALSE(sameFile(identifyFile(dir.file("new")), identifyFile(dir.file("sub/new"))));
    EXPECT_FALSE(sameFile(identifyFile(dir.file("new")), a));
    // A directory that cannot be resolved is the same as no other.
    EXPECT_FALSE(
        sameFile(identifyFile(dir.file("gone/new")), identifyFile(dir.file("gone/new"))));
    // A device is never the same as anything, itself included.
    EXPECT_FALSE(sameFile(identifyFile("/dev/null"), identifyFile("/dev/null")));
}

TEST(FileIdentity, AnOpenReaderIsItsFile) {
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), "x");
    TextReader reader;
    ASSERT_TRUE(openTextFile(reader, dir.file("opus.log")));
    EXPECT_TRUE(sameFile(identifyOpenFile(reader), identifyFile(dir.file("./opus.log"))));
    closeTextFile(reader);
}

}  // namespace
}  // namespace calsum
