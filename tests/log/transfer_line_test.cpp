/*
 * Checks how the transfer lines of a board log turn into file records, caller counts and run
 * totals in a Store. Some tests put one line into store->logLine and interpret it alone; others
 * feed lines through a LogFeed, so that logons, events and the slot limit take part too. A
 * transfer first gets a candidate slot; if an earlier record matches, the counts go there and the
 * candidate is free for the next transfer. currentTransfer, highestTransfer and transferMatched
 * carry this from line to line, so the order of the lines fed decides which slot a file ends in.
 * Two tests compare the result on random input with the rules worked out separately in the test.
 */
#include "log/transfer_line.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/words.h"
#include "log/log_feed.h"
#include "support/test_support.h"
#include "text/ascii.h"

namespace calsum {
namespace {

using test::callLine;
using test::feedLines;
using test::interpretCallLine;
using test::interpretTransferLine;
using test::LogFeed;
using test::standardOutput;
using test::transferLine;

// A board session: the caller is current, transfers count.
LogFeed loggedOn(Store& store, const char* name = "Ann Brook") {
    // The feed works on the caller's store, so the store must outlive the returned feed. The tests
    // declare the store first, which destroys it last.
    LogFeed feed{store};
    // The "Begin" line comes first so that the caller lands in user slot 1. Without it the first
    // logon names slot 0, as EachFileShowsTheCallerOfItsLatestTransfer shows.
    feedLines(feed, {callLine("Begin"), callLine(std::string(name) + " calling")});
    return feed;
}

// File slots count from 1 here and slot 0 stays blank. The caller's download list holds the file's
// slot number, so its first entry is 1.
TEST(TransferLine, FirstDownloadFillsSlotOneAndCreditsTheCaller) {
    auto store = test::makeStore();
    LogFeed feed = loggedOn(*store);
    ASSERT_EQ(feedLines(feed, {transferLine("DL-Z C:\\FILES\\PKZ101.EXE")}), 1);
    EXPECT_EQ(store->currentTransfer, 1);
    EXPECT_EQ(store->highestTransfer, 1);
    EXPECT_EQ(transferAt(*store, 0).kind, '\0');
    const TransferRecord& file = transferAt(*store, 1);
    EXPECT_EQ(file.fileName, "pkz101.exe");
    EXPECT_EQ(file.kind, 'D');
    EXPECT_EQ(file.transferCount, 1);
    EXPECT_EQ(file.zmodemCount, 1);
    EXPECT_EQ(file.callerName, "Ann Brook");
    const UserRecord& ann = userAt(*store, 1);
    EXPECT_EQ(ann.downloadCount, 1);
    EXPECT_EQ(ann.downloadList[0], 1);
    EXPECT_EQ(store->totals.downloads, 1);
    EXPECT_EQ(store->totals.zmodemTransfers, 1);

    // The second file goes to slot 2. The reference ann, taken before this feed, is read again
    // after it, so the test relies on user records staying where they are in the store.
    feedLines(feed, {transferLine("UL-X NEWS.TXT")});
    EXPECT_EQ(transferAt(*store, 2).kind, 'U');
    EXPECT_EQ(ann.uploadCount, 1);
    EXPECT_EQ(ann.downloadCount, 1);
    EXPECT_EQ(store->totals.uploads, 1);
    EXPECT_EQ(store->totals.xmodemTransfers, 1);
}

// Only the first character of the protocol word counts, and its case matters: "Zmodem" counts as
// Z, while "z", an unlisted letter or a byte above 0x7F goes to the other counter of the file and
// the external counter of the run.
TEST(TransferLine, ProtocolLetterSelectsTheCounters) {
    struct Case {
        const char* protocol;
        int32_t TransferRecord::*fileCounter;
        int32_t RunTotals::*runCounter;
    } cases[] = {
        {"S", &TransferRecord::sealinkCount, &RunTotals::sealinkTransfers},
        {"T", &TransferRecord::telinkCount, &RunTotals::telinkTransfers},
        {"X", &TransferRecord::xmodemCount, &RunTotals::xmodemTransfers},
        {"Y", &TransferRecord::ymodemCount, &RunTotals::ymodemTransfers},
        {"Z", &TransferRecord::zmodemCount, &RunTotals::zmodemTransfers},
        {"Zmodem", &TransferRecord::zmodemCount, &RunTotals::zmodemTransfers},
        {"z", &TransferRecord::otherCount, &RunTotals::externalTransfers},
        {"K", &TransferRecord::otherCount, &RunTotals::externalTransfers},
        {"\xC4", &TransferRecord::otherCount, &RunTotals::externalTransfers},
    };
    // Every protocol counter is listed, not just the expected one, so that a line counted twice or
    // under a second protocol fails as well.
    const std::vector<int32_t TransferRecord::*> fileCounters = {
        &TransferRecord::sealinkCount, &TransferRecord::telinkCount, &TransferRecord::xmodemCount,
        &TransferRecord::ymodemCount,  &TransferRecord::zmodemCount, &TransferRecord::otherCount};
    const std::vector<int32_t RunTotals::*> runCounters = {
        &RunTotals::sealinkTransfers, &RunTotals::telinkTransfers, &RunTotals::xmodemTransfers,
        &RunTotals::ymodemTransfers,  &RunTotals::zmodemTransfers, &RunTotals::externalTransfers};
    for (const Case& c : cases) {
        auto store = test::makeStore();
        store->logLine = transferLine(std::string("DL-") + c.protocol + " FILE.ZIP");
        // No logon is fed first: a single line interpreted directly still fills slot 1 of a fresh
        // store.
        interpretTransferLine(*store);
        const TransferRecord& file = transferAt(*store, 1);
        for (auto counter : fileCounters)
            EXPECT_EQ(file.*counter, counter == c.fileCounter ? 1 : 0) << c.protocol;
        for (auto counter : runCounters)
            EXPECT_EQ(store->totals.*counter, counter == c.runCounter ? 1 : 0) << c.protocol;
    }
}

// The second download enters as candidate slot 2, matches slot 1 regardless of letter case, and
// adds to it: count 2, one Zmodem and one Sealink, latest caller Bob Cole. Bob's list gets 1, the
// slot merged into, not the candidate's 2. The candidate's name is blanked but highestTransfer
// stays at 2.
TEST(TransferLine, DownloadsOfTheSameFileMergeAndFreeTheirSlot) {
    auto store = test::makeStore();
    LogFeed feed = loggedOn(*store);
    feedLines(feed, {transferLine("DL-Z PKZ101.EXE"), callLine("Bob Cole calling"),
                     transferLine("DL-S pkz101.exe")});
    const TransferRecord& file = transferAt(*store, 1);
    EXPECT_EQ(file.transferCount, 2);
    EXPECT_EQ(file.callerName, "Bob Cole");
    EXPECT_EQ(file.zmodemCount, 1);
    EXPECT_EQ(file.sealinkCount, 1);
    EXPECT_EQ(userAt(*store, 2).downloadList[0], 1);
    EXPECT_TRUE(store->transferMatched);
    EXPECT_EQ(store->highestTransfer, 2);
    EXPECT_EQ(transferAt(*store, 2).fileName, "");

    // A new name takes the freed slot 2, so highestTransfer does not grow, and transferMatched is
    // cleared again.
    feedLines(feed, {transferLine("DL-Z OTHER.ZIP")});
    EXPECT_EQ(transferAt(*store, 2).fileName, "other.zip");
    EXPECT_EQ(store->highestTransfer, 2);
    EXPECT_FALSE(store->transferMatched);
}

// An upload looks for a record whose kind is 'U', a download for any record of the name. As a
// merge also overwrites the kind, a download into an upload's record hides that record from later
// uploads.
TEST(TransferLine, UploadsMatchOnlyUploadsAndDownloadsMatchTheLowestSlot) {
    auto store = test::makeStore();
    LogFeed feed = loggedOn(*store);
    feedLines(feed, {transferLine("UL-Z NEW.ZIP"), transferLine("DL-Z NEW.ZIP")});
    EXPECT_EQ(transferAt(*store, 1).kind, 'D');  // the latest transfer decides
    EXPECT_EQ(transferAt(*store, 1).transferCount, 2);

    // Slot 1 has become 'D', so this upload does not match it and keeps its own slot 2, although
    // the name is the same.
    feedLines(feed, {transferLine("UL-Z NEW.ZIP")});
    EXPECT_EQ(store->currentTransfer, 2);
    EXPECT_EQ(transferAt(*store, 2).kind, 'U');
    EXPECT_EQ(transferAt(*store, 2).fileName, "new.zip");

    feedLines(feed, {transferLine("UL-X NEW.ZIP")});
    EXPECT_EQ(store->currentTransfer, 2);
    EXPECT_EQ(transferAt(*store, 2).transferCount, 2);

    // Both slots hold new.zip and the lower one wins, so slot 1 reaches 3 and slot 2 stays an
    // upload. highestTransfer is 3 because the candidates of the last two merges both used slot 3.
    feedLines(feed, {transferLine("DL-X NEW.ZIP")});
    EXPECT_EQ(store->currentTransfer, 1);
    EXPECT_EQ(transferAt(*store, 1).transferCount, 3);
    EXPECT_EQ(transferAt(*store, 2).kind, 'U');
    EXPECT_EQ(store->highestTransfer, 3);
}

// The interpreter must agree with three plain cutWord calls: the direction up to '-', then the
// protocol and the path up to blanks.
TEST(TransferLine, DirectionAndProtocolAreTheWordsThePlainCutTakes) {
    // Messages near the board's "DL-Z NAME": each of the first six characters drawn from
    // the letters, separators and blanks that could move a word.
    std::mt19937 random(21);
    // The seed is fixed and characters are picked with a plain remainder, so each run tests the
    // same messages. Roughly 1 in 108 starts with "DL-" or "UL-", about 28 of the 3000; most of
    // the others must leave slot 1 blank.
    const std::string alphabet = "DLU-Z ";
    const std::vector<int32_t TransferRecord::*> counters = {
        &TransferRecord::sealinkCount, &TransferRecord::telinkCount, &TransferRecord::xmodemCount,
        &TransferRecord::ymodemCount,  &TransferRecord::zmodemCount, &TransferRecord::otherCount};
    for (int round = 0; round < 3000; ++round) {
        std::string message(6, ' ');
        for (char& c : message) c = alphabet[random() % alphabet.size()];
        message += "NAME.ZIP";
        std::string_view rest = message;
        const std::string_view direction = cutWord(rest, "-");
        const std::string_view protocol = cutWord(rest, " ");
        const std::string_view path = cutWord(rest, " ");
        // All three words are needed. "DL-ZZZNAME.ZIP" has no blank after the protocol, so the
        // protocol word takes the whole rest, the path is empty and the line is no transfer.
        const bool transfer =
            (direction == "DL" || direction == "UL") && !protocol.empty() && !path.empty();

        auto store = test::makeStore();
        store->logLine = transferLine(message);
        interpretTransferLine(*store);
        const TransferRecord& file = transferAt(*store, 1);
        EXPECT_EQ(file.kind, transfer ? direction[0] == 'D' ? 'D' : 'U' : '\0') << message;
        // The sum over all counters shows that a transfer is counted under exactly one protocol,
        // and a rejected line under none.
        int32_t counted = 0;
        for (auto counter : counters) counted += file.*counter;
        EXPECT_EQ(counted, transfer ? 1 : 0) << message;
        EXPECT_EQ(file.zmodemCount, transfer && protocol[0] == 'Z' ? 1 : 0) << message;
    }
}

// Without kept paths, the part after the last separator or drive colon is split at its last dot
// and cut to 8 characters and a dot with 3 more. "ARCHIVE.TAR.GZ" has the base "ARCHIVE.TAR", cut
// to "ARCHIVE.", and the extension ".GZ", which gives "archive..gz". Kept paths are lowered whole
// and not cut; bytes above 0x7F stay as they are in both forms.
TEST(TransferLine, FileNamesAreSplitLikeDosPaths) {
    struct Case {
        const char* token;
        const char* name;
        const char* keptPath;
    } cases[] = {
        {"C:\\FILES\\UTIL\\PKZ101.EXE", "pkz101.exe", "c:\\files\\util\\pkz101.exe"},
        {"d:/dl/Pkz101.Exe", "pkz101.exe", "d:/dl/pkz101.exe"},
        {"A:NAME.ZIP", "name.zip", "a:name.zip"},
        {"LONGFILENAME.TEXT", "longfile.tex", "longfilename.text"},
        {"ARCHIVE.TAR.GZ", "archive..gz", "archive.tar.gz"},
        {"DIR.OLD\\README", "readme", "dir.old\\readme"},
        {".PROFILE", ".pro", ".profile"},
        {"C:\\VERY\\LONG\\DIRECTORY\\NAMES\\THAT\\GO\\ON\\AND\\ON\\FILE.ZIP", "file.zip",
         "c:\\very\\long\\directory\\names\\that\\go\\on\\and\\on\\file.zip"},
        {"\xC4\xC9X.ZIP", "\xC4\xC9x.zip", "\xC4\xC9x.zip"},
    };
    for (const Case& c : cases) {
        for (bool keepPathNames : {false, true}) {
            auto store = test::makeStore();
            store->settings.keepPathNames = keepPathNames;
            store->logLine = transferLine(std::string("DL-Z ") + c.token);
            interpretTransferLine(*store);
            EXPECT_EQ(transferAt(*store, 1).fileName, keepPathNames ? c.keptPath : c.name)
                << c.token;
        }
    }
}

// The match compares the name as it is stored. With paths dropped both lines are game.zip and
// merge, which leaves slot 2 blank; with paths kept they differ and fill two slots.
TEST(TransferLine, PathsMergeUnlessTheyAreKept) {
    for (bool keepPathNames : {false, true}) {
        auto store = test::makeStore();
        store->settings.keepPathNames = keepPathNames;
        LogFeed feed = loggedOn(*store);
        feedLines(feed, {transferLine("DL-Z C:\\FILES\\GAME.ZIP"),
                         transferLine("DL-Z D:\\NEW\\GAME.ZIP")});
        EXPECT_EQ(transferAt(*store, 1).transferCount, keepPathNames ? 1 : 2);
        EXPECT_EQ(transferAt(*store, 2).fileName, keepPathNames ? "d:\\new\\game.zip" : "");
    }
}

// A rejected line still takes its candidate slot: slot 1 stays blank, nothing is counted, and the
// next real transfer goes to slot 2. The direction must match exactly, so lower case, a leading
// blank or an extra letter rejects the line.
TEST(TransferLine, LinesThatAreNoTransferKeepTheirSlotReservedAndEmpty) {
    const char* messages[] = {
        "dl-Z FILE.ZIP",
        " DL-Z FILE.ZIP",
        "DLX-Z FILE.ZIP",
        "XL-Z FILE.ZIP",
        "File not found",  // no '-' at all
        "DL-",
        "DL-Z",
        "DL-Z   ",
        "DL",
        "\n",  // a line of exactly 24 characters
    };
    for (const char* message : messages) {
        auto store = test::makeStore();
        LogFeed feed = loggedOn(*store);
        feedLines(feed, {transferLine(message)});
        EXPECT_EQ(store->highestTransfer, 1) << message;
        EXPECT_EQ(store->currentTransfer, 1) << message;
        EXPECT_EQ(transferAt(*store, 1).fileName, "") << message;
        EXPECT_EQ(transferAt(*store, 1).transferCount, 0) << message;
        EXPECT_EQ(store->totals.downloads + store->totals.uploads, 0) << message;
        feedLines(feed, {transferLine("DL-Z NEXT.ZIP")});
        EXPECT_EQ(transferAt(*store, 2).fileName, "next.zip") << message;
    }
}

// Unlike a rejected line after a new file, one after a merge does not use the slot up. The second
// A.ZIP frees slot 2, the bad line passes through it, and B.ZIP still lands in 2, not 3.
TEST(TransferLine, IgnoredLineAfterAMergeReusesTheFreedSlot) {
    auto store = test::makeStore();
    LogFeed feed = loggedOn(*store);
    feedLines(feed, {transferLine("DL-Z A.ZIP"), transferLine("DL-Z A.ZIP"),
                     transferLine("Bad transfer"), transferLine("DL-Z B.ZIP")});
    EXPECT_EQ(store->highestTransfer, 2);
    EXPECT_EQ(transferAt(*store, 2).fileName, "b.zip");
}

// A last line without a line end must keep its final character, and text after the name is
// dropped. Extra dashes before the direction and a run of blanks before the name are skipped.
TEST(TransferLine, OnlyTheLineEndIsCutFromTheFileName) {
    struct Case {
        std::string line;
        const char* fileName;
    } cases[] = {
        {transferLine("DL-Z FILE.ZIP"), "file.zip"},
        {"= 22 Jun 20:31:40 OPUS DL-Z FILE.ZIP", "file.zip"},  // last line without a line end
        {transferLine("DL-Z FILE.ZIP 123456 bytes, 2400 cps"), "file.zip"},
        {transferLine("--DL-Y   FILE.ZIP"), "file.zip"},
    };
    for (const Case& c : cases) {
        auto store = test::makeStore();
        store->logLine = c.line;
        interpretTransferLine(*store);
        EXPECT_EQ(transferAt(*store, 1).fileName, c.fileName) << c.line;
    }
}

// A path that ends in a separator leaves an empty name, which equals the blank name of slot 0. The
// download therefore merges there, and 0 is what the caller's list holds.
TEST(TransferLine, EmptyDownloadNameMergesIntoSlotZero) {
    auto store = test::makeStore();
    LogFeed feed = loggedOn(*store);
    feedLines(feed, {transferLine("DL-Z C:\\FILES\\")});
    EXPECT_EQ(store->currentTransfer, 0);
    EXPECT_EQ(transferAt(*store, 0).transferCount, 1);
    EXPECT_EQ(transferAt(*store, 0).kind, 'D');
    EXPECT_EQ(userAt(*store, 1).downloadList[0], 0);
}

// With no caller yet, the upload is still counted, for the unnamed user in slot 0, and the file
// gets an empty caller name.
TEST(TransferLine, TransfersBeforeAnyLogonGoToSlotZero) {
    auto store = test::makeStore();
    LogFeed feed{*store};
    feedLines(feed, {transferLine("UL-Z FILE.ZIP")});
    EXPECT_EQ(userAt(*store, 0).uploadCount, 1);
    EXPECT_EQ(transferAt(*store, 1).callerName, "");
}

// Read in one go, as the program reads a log: slot 0 is named by a logon after its first
// transfer, a merged logon releases its slot and the next caller takes it.
TEST(TransferLine, EachFileShowsTheCallerOfItsLatestTransfer) {
    auto store = test::makeStore();
    LogFeed feed{*store};
    test::feedLine(feed, transferLine("UL-Z EARLY.ZIP") + callLine("Ann Brook calling") +
                             transferLine("DL-Z A.ZIP") + callLine("Bob Cole calling") +
                             transferLine("DL-Z B.ZIP") + callLine("Ann Brook calling") +
                             transferLine("DL-Z C.ZIP") + callLine("Cid Dunn calling") +
                             transferLine("DL-X A.ZIP"));
    // There is no "Begin" line, so Ann names user slot 0 and Bob takes 1. Ann's second logon
    // merges back into 0 and frees 2, which Cid then gets.
    EXPECT_EQ(userAt(*store, 0).name, "Ann Brook");
    EXPECT_EQ(userAt(*store, 2).name, "Cid Dunn");
    // The caller shown must be the one at the time of the transfer, not whoever holds the user
    // slot at the end: early.zip stays without a name though slot 0 is later Ann's, and c.zip
    // stays Ann's though Cid takes the slot her second logon released. Only a.zip changes, through
    // Cid's own download.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"early.zip", ""}, {"a.zip", "Cid Dunn"}, {"b.zip", "Bob Cole"}, {"c.zip", "Ann Brook"}};
    for (std::size_t slot = 1; slot <= files.size(); ++slot) {
        const TransferRecord& file = transferAt(*store, static_cast<int32_t>(slot));
        EXPECT_EQ(file.fileName, files[slot - 1].first);
        EXPECT_EQ(file.callerName, files[slot - 1].second) << file.fileName;
    }
}

// Random transfers of a few names written many ways against the rules on their own: a
// download merges with the lowest record of its name, an upload with the lowest upload.
TEST(TransferLine, MergesFollowTheRulesOnRandomLogs) {
    // Every name fits 8 characters and a 3-character extension, "LongName.TXT" exactly, so the cut
    // to DOS length cannot make the model's names differ from the stored ones.
    const std::vector<std::string> names = {"A.ZIP", "b.arc", "LongName.TXT",
                                            "x",     "NoExt", "SEVEN.L"};
    const std::vector<std::string> folders = {"", "C:\\FILES\\", "D:\\UPLOADS\\NEW\\",
                                              "e:", "files/"};
    const std::vector<std::string> callers = {"Ann Brook", "Bob Cole", "Cid Dunn"};
    std::mt19937 random(21);
    for (int round = 0; round < 40; ++round) {
        struct File {
            std::string name;
            char kind;
            int32_t count;
            std::string caller;
        };
        // A blank entry 0 lets an index in the model equal the slot number in the store.
        std::vector<File> model(1, File{"", '\0', 0, ""});
        std::string log = callLine("Begin");
        std::string caller;
        for (int line = 0; line < 200; ++line) {
            // An empty caller forces a logon before the first transfer, so no file in the model
            // lacks a caller.
            if (caller.empty() || random() % 8 == 0) {
                caller = callers[random() % callers.size()];
                log += callLine(caller + " calling");
            }
            const bool download = random() % 3 != 0;
            std::string shown = names[random() % names.size()];
            if (random() % 2 == 0)
                for (char& c : shown)
                    c = static_cast<char>(random() % 2 ? lowerAscii(c) : upperAscii(c));
            const std::string& folder = folders[random() % folders.size()];
            log += transferLine(std::string(download ? "DL-" : "UL-") + "ZXS"[random() % 3] + " " +
                                folder + shown);
            std::string name = shown;
            lowerCase(name);
            std::size_t slot = 1;
            // The scan goes upwards and stops at the first fit, which gives the lowest slot. If it
            // runs off the end, the file is new and takes the next slot.
            while (slot < model.size() &&
                   (model[slot].name != name || (!download && model[slot].kind != 'U')))
                ++slot;
            if (slot == model.size())
                model.push_back({name, '\0', 0, ""});
            // The kind is overwritten on a merge too, so later uploads in the same log see the
            // latest direction, just as the interpreter must.
            model[slot].kind = download ? 'D' : 'U';
            ++model[slot].count;
            model[slot].caller = caller;
        }
        auto store = test::makeStore();
        LogFeed feed{*store};
        test::feedLine(feed, log);
        // The last slot is the next candidate, perhaps freed by the last merge.
        ASSERT_GE(store->highestTransfer, static_cast<int32_t>(model.size()) - 1);
        // With 3 files the model has 4 entries: highestTransfer is at least 3, and slot 4 must be
        // blank whether or not the last merge had used it as its candidate.
        EXPECT_EQ(transferAt(*store, static_cast<int32_t>(model.size())).fileName, "");
        for (std::size_t slot = 1; slot < model.size(); ++slot) {
            const TransferRecord& file = transferAt(*store, static_cast<int32_t>(slot));
            EXPECT_EQ(file.fileName, model[slot].name) << slot;
            EXPECT_EQ(file.kind, model[slot].kind) << slot;
            EXPECT_EQ(file.transferCount, model[slot].count) << slot;
            EXPECT_EQ(file.callerName, model[slot].caller) << slot;
        }
    }
}

// The event line makes B.ZIP skipped, any call line, even "Custom welcome", resumes counting for
// C.ZIP, and the off-line message makes D.ZIP skipped. C.ZIP in slot 2 shows that a skipped line
// reserves no slot, unlike a line that is read but is no transfer.
TEST(TransferLine, SkippedBetweenOffLineOrEventAndTheNextCallLine) {
    auto store = test::makeStore();
    LogFeed feed = loggedOn(*store);
    feedLines(
        feed,
        {transferLine("DL-Z A.ZIP"), "* 22 Jun 20:40:00 OPUS Event 1\n", transferLine("DL-Z B.ZIP"),
         callLine("Custom welcome"), transferLine("DL-Z C.ZIP"),
         callLine("Ann Brook off-line. Calls=2, Len=12, Today=12"), transferLine("DL-Z D.ZIP")});
    EXPECT_EQ(store->totals.downloads, 2);
    EXPECT_EQ(transferAt(*store, 2).fileName, "c.zip");
    EXPECT_EQ(store->highestTransfer, 2);
}

// The list holds 200 entries, at indexes 0 to 199. Downloads 201 and 202 print one message each,
// carrying the caller's download number, yet still count for the user, the file and the run.
TEST(TransferLine, DownloadsPastTheListAreCountedButNotListed) {
    auto store = test::makeStore();
    LogFeed feed = loggedOn(*store);
    for (int download = 1; download <= 200; ++download)
        feedLines(feed, {transferLine("DL-Z SAME.ZIP")});
    EXPECT_EQ(standardOutput(feed), "");
    feedLines(feed, {transferLine("DL-Z LAST.ZIP"), transferLine("DL-Z SAME.ZIP")});
    EXPECT_EQ(standardOutput(feed),
              "Users downloads past user 201 will not be reported.\n"
              "Users downloads past user 202 will not be reported.\n");
    const UserRecord& ann = userAt(*store, 1);
    EXPECT_EQ(ann.downloadCount, 202);
    EXPECT_EQ(ann.downloadList[199], 1);
    EXPECT_EQ(store->totals.downloads, 202);
    EXPECT_EQ(transferAt(*store, 1).transferCount, 201);
    EXPECT_EQ(transferAt(*store, 2).fileName, "last.zip");
}

// The limit is checked before any match is looked for. F1.ZIP would merge into slot 1, but its
// candidate is 499, so feedLines returns -1 and the line counts nowhere: slot 499 keeps no kind
// and downloads stay at 0.
TEST(TransferLine, CandidateSlot499StopsTheInput) {
    auto store = test::makeStore();
    LogFeed feed = loggedOn(*store);
    for (int file = 1; file <= 497; ++file)
        ASSERT_EQ(feedLines(feed, {transferLine(formatText("UL-Z F%d.ZIP", file))}), 1);
    ASSERT_EQ(feedLines(feed, {transferLine("Not a transfer")}), 1);  // uses up slot 498
    const std::string last = transferLine("DL-Z F1.ZIP");
    EXPECT_EQ(feedLines(feed, {last}), -1);
    EXPECT_EQ(standardOutput(feed),
              "Not able to continue processing file transfers past 499.\nLast line was:\n" + last +
                  "\nRaise the limit with --max-files N, up to 32000.\n");
    EXPECT_EQ(store->currentTransfer, 499);
    EXPECT_EQ(store->highestTransfer, 499);
    EXPECT_EQ(transferAt(*store, 497).fileName, "f497.zip");
    EXPECT_EQ(transferAt(*store, 499).kind, '\0');
    EXPECT_EQ(store->totals.uploads, 497);
    EXPECT_EQ(store->totals.downloads, 0);
}

}  // namespace
}  // namespace calsum
