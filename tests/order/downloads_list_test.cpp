#include "order/downloads_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "order/unique_name.h"
#include "support/test_support.h"

namespace calsum {
namespace {

using Lines = std::vector<std::string>;

// Runs the test inside a fresh directory, as the program runs in its working directory.
class InTempDir : public ::testing::Test {
protected:
    void SetUp() override {
        char buffer[PATH_MAX];
        ASSERT_NE(::getcwd(buffer, sizeof buffer), nullptr);
        saved_ = buffer;
        ASSERT_EQ(::chdir(dir_.path.c_str()), 0);
    }
    void TearDown() override { EXPECT_EQ(::chdir(saved_.c_str()), 0); }

    test::TempDir dir_;
    std::string saved_;
};

void credit(Store& store, int32_t slot, const std::string& name,
            const std::vector<int32_t>& files) {
    UserRecord& user = userAt(store, slot);
    user.name = name;
    user.downloadCount = static_cast<int32_t>(files.size());
    for (std::size_t i = 0; i < files.size() && i < user.downloadList.size(); ++i)
        user.downloadList[i] = files[i];
    store.highestUser = std::max(store.highestUser, slot);
}

Lines readBack(DownloadsList& list) {
    Lines lines;
    std::string line;
    while (readTextLine(list.reader, line, 109)) lines.push_back(line);
    return lines;
}

std::string joined(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line;
    return text;
}

TEST(UniqueListName, LastLetterChangesFastest) {
    EXPECT_EQ(uniqueListName(0), "DLTMPAA.AAA");
    EXPECT_EQ(uniqueListName(1), "DLTMPAA.AAB");
    EXPECT_EQ(uniqueListName(26), "DLTMPAA.ABA");
    EXPECT_EQ(uniqueListName(26 * 26 * 26), "DLTMPAB.AAA");
    EXPECT_EQ(uniqueListName(26 * 26 * 26 * 26), "DLTMPBA.AAA");
    EXPECT_EQ(uniqueListName(kUniqueNameCount - 1), "DLTMPZZ.ZZZ");
}

using OpenDownloadsList = InTempDir;

TEST_F(OpenDownloadsList, TakesTheFirstFreeNameAndNeverTouchesExistingOnes) {
    struct Case {
        const char* what;
        std::vector<std::string> files, links, directories;
        std::string expected;
    };
    std::vector<std::string> wholeRun;
    for (char c = 'A'; c <= 'Z'; ++c) wholeRun.push_back(std::string("DLTMPAA.AA") + c);
    const Case cases[] = {
        {"empty directory", {}, {}, {}, "DLTMPAA.AAA"},
        {"first name taken", {"DLTMPAA.AAA"}, {}, {}, "DLTMPAA.AAB"},
        {"a dangling link counts as existing", {"DLTMPAA.AAA"}, {"DLTMPAA.AAB"}, {}, "DLTMPAA.AAC"},
        {"a directory counts as existing", {}, {}, {"DLTMPAA.AAA"}, "DLTMPAA.AAB"},
        {"the letter before carries", wholeRun, {}, {}, "DLTMPAA.ABA"},
        {"a later gap is not taken first", {"DLTMPAA.AAB"}, {}, {}, "DLTMPAA.AAA"},
    };
    for (const Case& c : cases) {
        test::TempDir here;
        ASSERT_EQ(::chdir(here.path.c_str()), 0);
        for (const std::string& f : c.files) test::writeFile(f, "keep");
        for (const std::string& l : c.links) ASSERT_EQ(::symlink("target", l.c_str()), 0);
        for (const std::string& d : c.directories) ASSERT_EQ(::mkdir(d.c_str(), 0755), 0);

        auto store = test::makeStore();
        DownloadsList list;
        EXPECT_EQ(openDownloadsList(*store, list), std::nullopt) << c.what;
        EXPECT_EQ(list.name, c.expected) << c.what;
        EXPECT_TRUE(list.created) << c.what;
        closeTextFile(list.writer);
        EXPECT_EQ(test::readFile(c.expected), "") << c.what;
        for (const std::string& f : c.files) EXPECT_EQ(test::readFile(f), "keep") << c.what;
        EXPECT_FALSE(test::fileExists("target")) << c.what;  // the link was not followed

        removeDownloadsList(list);
        EXPECT_FALSE(test::fileExists(c.expected)) << c.what;
        removeDownloadsList(list);  // twice is harmless
        std::size_t before = c.files.size() + c.links.size() + c.directories.size();
        EXPECT_EQ(test::listDirectory(here.path).size(), before) << c.what;
        ASSERT_EQ(::chdir(dir_.path.c_str()), 0);
    }
}

TEST_F(OpenDownloadsList, FailureShowsTheNameAndEndsWithStatus6) {
    // A removed working directory refuses every creation, whoever runs the test.
    test::TempDir gone;
    ASSERT_EQ(::chdir(gone.path.c_str()), 0);
    ASSERT_EQ(::rmdir(gone.path.c_str()), 0);

    auto store = test::makeStore();
    DownloadsList list;
    EXPECT_EQ(openDownloadsList(*store, list), kExitFile);
    EXPECT_FALSE(list.created);
    removeDownloadsList(list);
    flushConsole(store->console);
    EXPECT_EQ(store->console.consoleText,
              "It is necessary to be able to open a temporary file\n"
              "as part of this program's operation. This file cannot\n"
              "opened.\nTemporary file name:\nDLTMPAA.AAA.\n\n");
    EXPECT_EQ(store->console.standardOutputText, "");
    ASSERT_EQ(::chdir(dir_.path.c_str()), 0);
}

TEST_F(OpenDownloadsList, RemovingAListThatWasNotCreatedLeavesTheNameAlone) {
    test::writeFile("DLTMPAA.AAA", "someone else's");
    DownloadsList list;
    removeDownloadsList(list);
    list.name = "DLTMPAA.AAA";
    removeDownloadsList(list);
    EXPECT_EQ(test::readFile("DLTMPAA.AAA"), "someone else's");
}

using BuildDownloadsList = InTempDir;

TEST_F(BuildDownloadsList, WritesBlocksInNameOrderAndReopensForReading) {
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

    DownloadsList list;
    ASSERT_EQ(openDownloadsList(*store, list), std::nullopt);
    EXPECT_EQ(buildDownloadsList(*store, list), std::nullopt);
    EXPECT_EQ(test::readFile(list.name), test::crlf(joined(expected)));
    EXPECT_EQ(readBack(list), expected);

    removeDownloadsList(list);
    EXPECT_TRUE(test::listDirectory(dir_.path).empty());
    flushConsole(store->console);
    EXPECT_EQ(store->console.standardOutputText, "");
}

TEST_F(BuildDownloadsList, BlocksSortBySignedBytesAndNameLookalikesTravelAlong) {
    auto store = test::makeStore();
    transferAt(*store, 1).fileName = "a.zip";
    store->highestTransfer = 1;
    credit(*store, 1, "Adam Ant", {1});
    credit(*store, 2, "=x y", {1});  // its heading reads back as a file line
    credit(*store, 3, "\xC9mile Zola", {1});  // a high byte sorts below ASCII
    const std::string file = "=  a.zip                              \n";
    const Lines expected = {
        "\xC9mile Zola downloaded 1 files\n", file, "*\n",
        "Adam Ant downloaded 1 files\n",       file, "*\n",
        "=x y downloaded 1 files\n",           file, "*\n",
    };
    DownloadsList list;
    ASSERT_EQ(openDownloadsList(*store, list), std::nullopt);
    ASSERT_EQ(buildDownloadsList(*store, list), std::nullopt);
    EXPECT_EQ(readBack(list), expected);
    removeDownloadsList(list);
}

TEST_F(BuildDownloadsList, ListsAtMost200FilesButCountsAll) {
    auto store = test::makeStore();
    transferAt(*store, 7).fileName = "a.zip";
    credit(*store, 1, "Big User", std::vector<int32_t>(200, 7));
    userAt(*store, 1).downloadCount = 250;

    DownloadsList list;
    ASSERT_EQ(openDownloadsList(*store, list), std::nullopt);
    ASSERT_EQ(buildDownloadsList(*store, list), std::nullopt);
    Lines lines = readBack(list);
    removeDownloadsList(list);
    ASSERT_EQ(lines.size(), 202u);
    EXPECT_EQ(lines.front(), "Big User downloaded 250 files\n");
    EXPECT_EQ(lines[200], "=  a.zip                              \n");
    EXPECT_EQ(lines.back(), "*\n");
}

TEST_F(BuildDownloadsList, NoDownloadsGiveAnEmptyList) {
    auto store = test::makeStore();
    credit(*store, 1, "mary jones", {});
    DownloadsList list;
    ASSERT_EQ(openDownloadsList(*store, list), std::nullopt);
    ASSERT_EQ(buildDownloadsList(*store, list), std::nullopt);
    EXPECT_EQ(test::readFile(list.name), "");
    EXPECT_TRUE(readBack(list).empty());
    removeDownloadsList(list);
}

TEST_F(BuildDownloadsList, ReopenFailureEndsWithStatus6) {
    auto store = test::makeStore();
    DownloadsList list;
    ASSERT_EQ(openDownloadsList(*store, list), std::nullopt);
    ASSERT_EQ(::unlink(list.name.c_str()), 0);  // gone before it can be read back
    EXPECT_EQ(buildDownloadsList(*store, list), kExitFile);
    flushConsole(store->console);
    EXPECT_EQ(store->console.standardOutputText, "Can't open DLTMPAA.AAA for reading.\n");
    removeDownloadsList(list);
    EXPECT_TRUE(test::listDirectory(dir_.path).empty());
}

}  // namespace
}  // namespace calsum
