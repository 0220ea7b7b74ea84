/*
 * Checks that the blocks of a downloads list are put in order, in memory and in a file. A line
 * that starts with neither '=' nor '*' is a heading, and its block runs up to the next heading,
 * not just to the "*" line. Lines before the first heading stay in front.
 */
#include "order/block_sort.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace calsum {
namespace {

using Lines = std::vector<std::string>;

// Headings compare byte by byte as signed characters: \xC9 is -55 and comes before 'A' with 65,
// and "Bob" comes before "mary" because capitals have lower codes.
TEST(OrderCallerBlocks, MovesWholeBlocksByTheirHeadings) {
    struct Case {
        const char* what;
        Lines in, out;
    };
    const Case cases[] = {
        {"header-less lines stay first, blocks ordered by heading",
         {"=  early.zip\n", "=  first.arc\n", "mary jones downloaded 1 files\n", "=  m.zip\n",
          "*\n", "Bob Brown downloaded 1 files\n", "=  b.zip\n", "*\n"},
         {"=  early.zip\n", "=  first.arc\n", "Bob Brown downloaded 1 files\n", "=  b.zip\n", "*\n",
          "mary jones downloaded 1 files\n", "=  m.zip\n", "*\n"}},
        {"signed bytes: a high byte sorts first",
         {"Adam Ant downloaded 1 files\n", "=  a\n", "*\n", "\xC9mile Zola downloaded 1 files\n",
          "=  e\n", "*\n"},
         {"\xC9mile Zola downloaded 1 files\n", "=  e\n", "*\n", "Adam Ant downloaded 1 files\n",
          "=  a\n", "*\n"}},
        {"equal headings keep their order",
         {"Tom\n", "=  1\n", "*\n", "Tom\n", "=  2\n", "*\n", "Ann\n", "*\n"},
         {"Ann\n", "*\n", "Tom\n", "=  1\n", "*\n", "Tom\n", "=  2\n", "*\n"}},
        {"lines after a terminator travel with the block before them",
         {"Tom\n", "=  t\n", "*\n", "=  loose\n", "Ann\n", "=  a\n", "*\n"},
         {"Ann\n", "=  a\n", "*\n", "Tom\n", "=  t\n", "*\n", "=  loose\n"}},
        {"a last block without terminator stays whole",
         {"Tom\n", "=  t\n", "Ann\n", "=  a"},
         {"Ann\n", "=  a", "Tom\n", "=  t\n"}},
        {"no heading at all", {"=  b\n", "*\n", "=  a\n"}, {"=  b\n", "*\n", "=  a\n"}},
        {"empty list", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(orderCallerBlocks(c.in), c.out) << c.what;
}

TEST(SortDownloadsFile, RewritesTheFileInPlaceWithLongLinesWhole) {
    test::TempDir dir;
    const std::string name = dir.file("DLTMPAA.AAA");
    const std::string longName(300, 'x');
    // The first line has 303 characters and must come back in one piece; as it has no heading, it
    // stays in front.
    test::writeFile(name, test::crlf("=  " + longName + "\nzed\n=  z\n*\nAnn\n=  a\n*\n"));
    sortDownloadsFile(name);
    EXPECT_EQ(test::readFile(name),
              test::crlf("=  " + longName + "\nAnn\n=  a\n*\nzed\n=  z\n*\n"));
    // No second file may be left in the folder after the sort.
    EXPECT_EQ(test::listDirectory(dir.path), Lines{"DLTMPAA.AAA"});
}

TEST(SortDownloadsFile, MissingFileIsNotCreated) {
    test::TempDir dir;
    sortDownloadsFile(dir.file("DLTMPAA.AAA"));
    EXPECT_TRUE(test::listDirectory(dir.path).empty());
}

}  // namespace
}  // namespace calsum
