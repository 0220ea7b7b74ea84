/*
 * Tests which pairs of names count as one file. identifyFile turns a name into an identity and
 * sameFile compares two of them; an existing file is known by the file itself, a missing one by
 * the directory and name it would have. identifyOpenFile does the same for a reader that is
 * already open, and takes account of the name it is given as well.
 */
#include "platform/file_identity.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/open_text_file.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "support/test_support.h"

namespace calsum {
namespace {

TEST(FileIdentity, NamesOfOneFileAreTheSameFile) {
    test::TempDir dir;
    test::writeFile(dir.file("u.rpt"), "");
    // A different spelling of the same directory, so comparing the strings would not find these
    // matches.
    const std::string roundabout = dir.path + "/./";
    struct Case {
        std::string a, b;
        bool same;
    } cases[] = {
        {dir.file("u.rpt"), roundabout + "u.rpt", true},
        {dir.file("new.rpt"), roundabout + "new.rpt", true},  // not there yet
        {dir.file("u.rpt"), dir.file("new.rpt"), false},
        {dir.file("nodir/x.rpt"), dir.file("nodir/x.rpt"), false},  // no directory to resolve
#ifdef _WIN32
        {"NUL", "NUL", false},  // a device is the same as no other
        // File names are case-blind here, whether the file exists or not.
        {dir.file("u.rpt"), dir.file("U.RPT"), true},
        {dir.file("new.rpt"), dir.file("NEW.RPT"), true},
        {dir.file("new.rpt"), dir.path + "\\new.rpt", true},
#else
        {"/dev/null", "/dev/null", false},
        {dir.file("new.rpt"), dir.file("NEW.RPT"), false},
#endif
    };
    for (const Case& c : cases)
        EXPECT_EQ(sameFile(identifyFile(c.a), identifyFile(c.b)), c.same) << c.a << " " << c.b;
}

#ifndef _WIN32
TEST(FileIdentity, LinksReachTheirFile) {
    test::TempDir dir;
    test::writeFile(dir.file("a"), "x");
    test::writeFile(dir.file("other"), "x");
    ASSERT_EQ(::symlink(dir.file("a").c_str(), dir.file("link").c_str()), 0);
    // A hard link is a second name with equal standing, so no resolving of paths leads to a; the
    // match must come from the file itself.
    ASSERT_EQ(::link(dir.file("a").c_str(), dir.file("hard").c_str()), 0);
    ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0755), 0);
    const FileIdentity a = identifyFile(dir.file("a"));
    EXPECT_TRUE(sameFile(a, identifyFile(dir.file("link"))));
    EXPECT_TRUE(sameFile(a, identifyFile(dir.file("hard"))));
    EXPECT_TRUE(sameFile(a, identifyFile(dir.file("sub/../a"))));
    EXPECT_FALSE(sameFile(a, identifyFile(dir.file("other"))));
    // Neither file exists, so the match rests on the resolved directory plus the name: sub/.. is
    // the directory itself, while sub/new lies one level lower.
    EXPECT_TRUE(sameFile(identifyFile(dir.file("new")), identifyFile(dir.file("sub/../new"))));
    EXPECT_FALSE(sameFile(identifyFile(dir.file("new")), identifyFile(dir.file("sub/new"))));
    EXPECT_FALSE(sameFile(identifyFile(dir.file("new")), a));
}

TEST(FileIdentity, ADanglingLinkIsThePlaceItsTargetWouldBe) {
    test::TempDir dir;
    ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0755), 0);
    // A chain: an absolute link to a relative one, resolved from the directory holding it.
    ASSERT_EQ(::symlink("../x.rpt", dir.file("sub/rel").c_str()), 0);
    ASSERT_EQ(::symlink(dir.file("sub/rel").c_str(), dir.file("abs").c_str()), 0);
    // A link to itself has no end to reach; identifying it must still return, and must not match
    // x.rpt.
    ASSERT_EQ(::symlink("loop", dir.file("loop").c_str()), 0);
    const FileIdentity x = identifyFile(dir.file("x.rpt"));
    EXPECT_TRUE(sameFile(x, identifyFile(dir.file("sub/rel"))));
    EXPECT_TRUE(sameFile(x, identifyFile(dir.file("abs"))));
    // The relative target starts from sub, so ../x.rpt is in the directory above it and not
    // sub/x.rpt.
    EXPECT_FALSE(sameFile(x, identifyFile(dir.file("sub/x.rpt"))));
    EXPECT_FALSE(sameFile(x, identifyFile(dir.file("loop"))));
    // Once the target exists, the link and the target are still one file.
    test::writeFile(dir.file("x.rpt"), "x");
    EXPECT_TRUE(sameFile(identifyFile(dir.file("x.rpt")), identifyFile(dir.file("abs"))));
}
#endif

TEST(FileIdentity, AnOpenReaderIsItsFile) {
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), "x");
    TextReader reader;
    ASSERT_TRUE(openTextFile(reader, dir.file("opus.log")));
    EXPECT_TRUE(sameFile(identifyOpenFile(reader, dir.file("opus.log")),
                         identifyFile(dir.path + "/./opus.log")));
    // Opened as another name (a case-blind match): that name's place is the log's too.
    const FileIdentity found = identifyOpenFile(reader, dir.file("OTHER.LOG"));
    EXPECT_TRUE(sameFile(found, identifyFile(dir.file("opus.log"))));
    // OTHER.LOG does not exist, so this match can only come from the name given to
    // identifyOpenFile.
    EXPECT_TRUE(sameFile(found, identifyFile(dir.file("OTHER.LOG"))));
    EXPECT_FALSE(sameFile(found, identifyFile(dir.file("third.log"))));
    closeTextFile(reader);
}

}  // namespace
}  // namespace calsum
