/*
 * Builds the list of downloads by caller from a filled store and checks the lines that
 * forEachListLine hands out. credit sets up the users, the tests name the files directly, and
 * listLines collects the result. A block is a heading with the caller's count, a line for each
 * listed file and a "*" line. The list refers to files by slot, so it has to be read with the
 * store it was built from.
 */
#include "order/downloads_list.h"

#include <gtest/gtest.h>

#include "order/record_sort.h"
#include "support/test_support.h"

namespace calsum {
namespace {

using Lines = std::vector<std::string>;

// files holds slots of the transfer table in the order of download. The count takes all of them,
// while the list is filled only as far as it has room. highestUser is only ever raised, so the
// slots can be credited in any order.
void credit(Store& store, int32_t slot, const std::string& name,
            const std::vector<int32_t>& files) {
    UserRecord& user = userAt(store, slot);
    user.name = name;
    user.downloadCount = static_cast<int32_t>(files.size());
    for (std::size_t i = 0; i < files.size() && i < user.downloadList.size(); ++i)
        user.downloadList[i] = files[i];
    store.highestUser = std::max(store.highestUser, slot);
}

Lines listLines(Store& store) {
    Lines lines;
    forEachListLine(store, buildDownloadsList(store),
                    [&lines](std::string& line) { lines.push_back(line); });
    return lines;
}

// File names are padded to 35 characters but not cut, so the name of 41 stays whole. Al Smith's
// heading says 2 although the file "x" is left out, because it shows the user's count. Files keep
// the order of download, repeats included. Caller "Z" adds a file line without heading or "*",
// which moves with Al Smith's block.
TEST(BuildDownloadsList, ListsBlocksInNameOrder) {
    auto store = test::makeStore();
    const std::string name35 = "exactly-thirty-five-characters1.zip";
    const std::string name41 = "a-file-name-of-forty-one-characters-1.lzh";
    ASSERT_EQ(name35.size(), 35u);
    ASSERT_EQ(name41.size(), 41u);
    transferAt(*store, 1).fileName = "short.zip";
    transferAt(*store, 2).fileName = name35;
    transferAt(*store, 3).fileName = name41;
    transferAt(*store, 4).fileName = "x";  // too short to be listed
    store->highestTransfer = 4;
    credit(*store, 0, "", {1});                  // before any caller was known
    credit(*store, 1, "mary jones", {2, 1, 2});  // one file twice
    credit(*store, 2, "Bob Brown", {});          // no downloads, no block
    credit(*store, 3, "Al Smith", {4, 3});       // the short name is skipped
    credit(*store, 4, "Z", {1});                 // a one-letter name gets no heading
    credit(*store, 5, "Zed Zulu", {2});          // the last caller
    // The list is built before either table is sorted: entries are slots of the log order.
    const Lines expected = {
        "=  short.zip                          \n",
        "Al Smith downloaded 2 files\n",
        "=  " + name41 + "\n",
        "*\n",
        "=  short.zip                          \n",  // stays after the block it followed
        "Zed Zulu downloaded 1 files\n",
        "=  " + name35 + "\n",
        "*\n",
        "mary jones downloaded 3 files\n",
        "=  " + name35 + "\n",
        "=  short.zip                          \n",
        "=  " + name35 + "\n",
        "*\n",
    };

    EXPECT_EQ(listLines(*store), expected);
}

TEST(BuildDownloadsList, BlocksSortBySignedBytesAndNameLookalikesTravelAlong) {
    auto store = test::makeStore();
    transferAt(*store, 1).fileName = "a.zip";
    store->highestTransfer = 1;
    credit(*store, 1, "Adam Ant", {1});
    // Starting with '=', this heading opens no block of its own, so it stays behind Adam Ant's.
    // Sorted by itself it would come before, as '=' is 61 and 'A' is 65.
    credit(*store, 2, "=x y", {1});           // its heading reads back as a file line
    credit(*store, 3, "\xC9mile Zola", {1});  // a high byte sorts below ASCII
    const std::string file = "=  a.zip                              \n";
    const Lines expected = {
        "\xC9mile Zola downloaded 1 files\n", file, "*\n",
        "Adam Ant downloaded 1 files\n",      file, "*\n",
        "=x y downloaded 1 files\n",          file, "*\n",
    };
    EXPECT_EQ(listLines(*store), expected);
}

// User slot 0 has a name here, so it gets a heading and is sorted like the others: first in the
// table, last in the list.
TEST(BuildDownloadsList, BlocksAreInTheOrderOfTheirHeadings) {
    auto store = test::makeStore();
    transferAt(*store, 1).fileName = "a.zip";
    transferAt(*store, 2).fileName = "b.zip";
    store->highestTransfer = 2;
    credit(*store, 0, "Cy Dunn", {1});
    credit(*store, 1, "Al Bell", {2, 2});
    credit(*store, 2, "Bo Cole", {1, 2, 1});
    const DownloadsList list = buildDownloadsList(*store);
    Lines lines;
    forEachListLine(*store, list, [&lines](std::string& line) { lines.push_back(line); });
    const std::string a = "=  a.zip                              \n";
    const std::string b = "=  b.zip                              \n";
    EXPECT_EQ(lines,
              (Lines{"Al Bell downloaded 2 files\n", b, b, "*\n", "Bo Cole downloaded 3 files\n", a,
                     b, a, "*\n", "Cy Dunn downloaded 1 files\n", a, "*\n"}));
}

// The 202 lines are the heading, 200 file lines and the "*" line; index 200 is the last file. The
// heading takes its 250 from downloadCount, not from the entries listed.
TEST(BuildDownloadsList, ListsAtMost200FilesButCountsAll) {
    auto store = test::makeStore();
    transferAt(*store, 7).fileName = "a.zip";
    credit(*store, 1, "Big User", std::vector<int32_t>(200, 7));
    userAt(*store, 1).downloadCount = 250;

    Lines lines = listLines(*store);
    ASSERT_EQ(lines.size(), 202u);
    EXPECT_EQ(lines.front(), "Big User downloaded 250 files\n");
    EXPECT_EQ(lines[200], "=  a.zip                              \n");
    EXPECT_EQ(lines.back(), "*\n");
}

// A caller without downloads gets neither a heading nor a "*" line.
TEST(BuildDownloadsList, NoDownloadsGiveAnEmptyList) {
    auto store = test::makeStore();
    credit(*store, 1, "mary jones", {});
    EXPECT_TRUE(listLines(*store).empty());
}

TEST(BuildDownloadsList, LongLinesComeInPiecesOf109AsAReaderOfTheFileGetsThem) {
    auto store = test::makeStore();
    const std::string longName(120, 'f');
    transferAt(*store, 1).fileName = longName;
    store->highestTransfer = 1;
    // 95 characters of name make a heading of 95 + 20 characters.
    const std::string caller = std::string(86, 'A') + " " + std::string(8, 'B');
    credit(*store, 1, caller, {1});
    const std::string heading = caller + " downloaded 1 files\n";
    const std::string fileLine = "=  " + longName + "\n";
    ASSERT_EQ(heading.size(), 115u);
    // The heading of 115 characters splits into 109 and 6, the file line of 3 + 120 + 1 = 124 into
    // 109 and 15. Only the second piece ends with the line end.
    const Lines expected = {heading.substr(0, 109), heading.substr(109), fileLine.substr(0, 109),
                            fileLine.substr(109), "*\n"};
    EXPECT_EQ(listLines(*store), expected);
}

}  // namespace
}  // namespace calsum
