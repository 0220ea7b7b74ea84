// Whole logs read as the board's DOS text files, as the input phase reads them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "log/log_feed.h"
#include "platform/open_text_file.h"
#include "support/test_support.h"
#include "text/text_file.h"

namespace calsum {
namespace {

// Reads a whole log from disk through openTextFile, so line ends and the end-of-file byte are
// handled as for a real log. Returns 1 when the log was read, -1 when a table filled up, and 0
// when the file would not open. That last case also records a test failure, so callers that ignore
// the result still fail.
int32_t feedLogFile(Store& store, const std::string& path) {
    TextReader reader;
    if (!openTextFile(reader, path)) {
        ADD_FAILURE() << "cannot open " << path;
        return 0;
    }
    // The feed holds only a reference to the store, so the records outlive it, while its console
    // text is dropped on return.
    test::LogFeed feed{store};
    readLogLines(store, feed.console, reader, feed.input);
    closeTextFile(reader);
    return feed.input.tableFull ? -1 : 1;
}

// Looks through the slots up to and including highestTransfer and returns the first record with
// this name and kind, or null. The comparison is exact, so the name must be given in lower case,
// as the records hold it. The pointer leads into the store and is good only as long as the store
// is.
const TransferRecord* findFile(Store& store, const std::string& name, char kind) {
    for (int32_t slot = 0; slot <= store.highestTransfer; ++slot) {
        const TransferRecord& record = transferAt(store, slot);
        if (record.fileName == name && record.kind == kind)
            return &record;
    }
    return nullptr;
}

const std::string kExampleLog = CALSUM_SOURCE_DIR "/examples/opus.log";

TEST(LogFile, ExampleWeekGathersTheBoardsTotals) {
    auto store = test::makeStore();
    ASSERT_EQ(feedLogFile(*store, kExampleLog), 1);
    const RunTotals& totals = store->totals;
    // 19 callers in slots 1 to 19; the last logon is a known caller's, so it leaves the
    // released tentative slot 20 at the top.
    EXPECT_EQ(store->highestUser, 20);
    EXPECT_EQ(userAt(*store, 0).name, "");
    EXPECT_EQ(userAt(*store, 20).name, "");
    EXPECT_EQ(totals.totalCalls, 63);
    EXPECT_EQ(totals.newCalls, 4);
    EXPECT_EQ(totals.totalMinutes, 1443);
    EXPECT_EQ(totals.totalNetCharges, 178);
    EXPECT_EQ(totals.firstDate, "22 Jun");
    EXPECT_EQ(totals.lastDate, "28 Jun");
    EXPECT_EQ(totals.dayCount, 7);
    // One download comes after an event line and is not counted.
    EXPECT_EQ(totals.downloads, 71);
    // Downloads and uploads together are 71 + 15 = 86, and the six protocol counts below add up to
    // the same 86.
    EXPECT_EQ(totals.uploads, 15);
    EXPECT_EQ(totals.sealinkTransfers, 15);
    EXPECT_EQ(totals.telinkTransfers, 3);
    EXPECT_EQ(totals.xmodemTransfers, 16);
    EXPECT_EQ(totals.ymodemTransfers, 18);
    EXPECT_EQ(totals.zmodemTransfers, 33);
    EXPECT_EQ(totals.externalTransfers, 1);
    // Ann Brook's call from 23:47 to 0:12 all goes to hour 0; hour 23 gets 18 + 2 + 19.
    EXPECT_EQ(store->hourly.minutesPerHour[0], 25);
    // The call's 25 minutes are 13 before midnight and 12 after it. Split at midnight, they would
    // give 12 here for hour 0 and 52 for hour 23.
    EXPECT_EQ(store->hourly.minutesPerHour[23], 39);

    const UserRecord& ann = userAt(*store, 14);
    EXPECT_EQ(ann.name, "Ann Brook");
    EXPECT_EQ(ann.callsThisReport, 5);
    EXPECT_EQ(ann.callsToDate, 41);
    EXPECT_EQ(ann.minutesThisReport, 155);
    EXPECT_EQ(ann.netCharges, 8);
    EXPECT_EQ(ann.downloadCount, 6);
    EXPECT_EQ(ann.downloadList[0], ann.downloadList[2]);  // up2402.zip twice
    // The last logon leads back to the caller's existing slot, not to the tentative slot 20.
    EXPECT_EQ(store->currentUser, 14);
    const UserRecord& val = userAt(*store, 17);  // logged on, lost carrier, never off-line
    EXPECT_EQ(val.name, "Val Upton");
    EXPECT_EQ(val.callsThisReport, 0);
    EXPECT_EQ(val.minutesThisReport, 0);

    const TransferRecord* pkzip = findFile(*store, "pkz101.exe", 'D');  // with and without path
    ASSERT_NE(pkzip, nullptr);
    EXPECT_EQ(pkzip->transferCount, 10);
    const TransferRecord* uploaded = findFile(*store, "up2405.zip", 'D');  // uploaded, then fetched
    ASSERT_NE(uploaded, nullptr);
    EXPECT_EQ(uploaded->transferCount, 2);
    EXPECT_EQ(uploaded->callerName, "Dave Ellis");
    // Fetching a file that was uploaded earlier leaves one record, of kind 'D', which still names
    // the uploader. In the opposite order, as with telix31.zip below, both kinds have a record.
    EXPECT_EQ(findFile(*store, "up2405.zip", 'U'), nullptr);
    const TransferRecord* telixUp = findFile(*store, "telix31.zip", 'U');  // fetched, then sent
    ASSERT_NE(telixUp, nullptr);
    EXPECT_EQ(telixUp->callerName, "Kim Lowe");
    ASSERT_NE(findFile(*store, "telix31.zip", 'D'), nullptr);
    EXPECT_EQ(findFile(*store, "telix31.zip", 'D')->transferCount, 2);
}

TEST(LogFile, ExampleWeekReadsTheSameWithCrLfLineEnds) {
    test::TempDir dir;
    const std::string crlfLog = dir.file("opus.log");
    test::writeFile(crlfLog, test::crlf(test::readFile(kExampleLog)));
    auto lf = test::makeStore();
    auto dos = test::makeStore();
    feedLogFile(*lf, kExampleLog);
    feedLogFile(*dos, crlfLog);
    EXPECT_EQ(dos->totals.totalMinutes, lf->totals.totalMinutes);
    EXPECT_EQ(dos->totals.downloads, lf->totals.downloads);
    EXPECT_EQ(dos->hourly.minutesPerHour, lf->hourly.minutesPerHour);
    // The loop below visits only the slots of the LF store, so an extra record in the other one
    // would show up only here.
    EXPECT_EQ(dos->highestTransfer, lf->highestTransfer);
    for (int32_t slot = 0; slot <= lf->highestTransfer; ++slot)
        EXPECT_EQ(transferAt(*dos, slot).fileName, transferAt(*lf, slot).fileName) << slot;
}

TEST(LogFile, LongLinesNulAndEndOfFileByte) {
    // The logon is a line of 150 characters whose tail looks like a download: it is none.
    const std::string logon = "+ 22 Jun 20:29:26 OPUS Ann Brook calling";
    // The padding makes the logon exactly kLogLineChars long, so this text starts right after that
    // limit. Read as a line of its own, it would give Ann Brook a download.
    const std::string tail = "= 22 Jun 20:31:40 OPUS DL-Z PIECE123.ZIP\r\n";
    test::TempDir dir;
    const std::string path = dir.file("opus.log");
    // The length 42 is given because the literal would otherwise end at its NUL: 23 characters of
    // prefix, 8 of name, the NUL, 8 for " calling" and 2 for the line end.
    test::writeFile(path,
                    "+ 22 Jun 20:00:00 OPUS Begin, v1.03b\r\n" + logon +
                        std::string(kLogLineChars - logon.size(), ' ') + tail +
                        std::string("+ 22 Jun 20:40:00 OPUS Bob Cole\0 calling\r\n", 42) +
                        "+ 22 Jun 20:45:02 OPUS Ann Brook off-line. Calls=2, Len=16, Today=16\r\n"
                        "+ 22 Jun 20:49:00 OPUS Cid Dunn calling\r\n"
                        "= 22 Jun 20:50:00 OPUS UL-Z LASTFILE.ZIP\x1A"
                        "+ 22 Jun 20:55:00 OPUS Dan Eve calling\r\n");
    auto store = test::makeStore();
    feedLogFile(*store, path);
    EXPECT_EQ(store->totals.totalCalls, 2);
    // Bob Cole's line is cut at the NUL before "calling", and Dan Eve's comes after the 0x1A byte,
    // so neither takes a slot.
    EXPECT_EQ(store->highestUser, 2);
    EXPECT_EQ(userAt(*store, 1).name, "Ann Brook");
    EXPECT_EQ(userAt(*store, 1).minutesThisReport, 16);
    EXPECT_EQ(userAt(*store, 1).downloadCount, 0);
    EXPECT_EQ(userAt(*store, 2).name, "Cid Dunn");
    EXPECT_EQ(store->highestTransfer, 1);
    // The upload's line has no line end, only the 0x1A byte after it, and still counts.
    EXPECT_EQ(transferAt(*store, 1).fileName, "lastfile.zip");
    EXPECT_EQ(transferAt(*store, 1).callerName, "Cid Dunn");
}

std::string pastListText(int32_t count) {
    return "Users downloads past user " + std::to_string(count) + " will not be reported.\n";
}

// Two callers past their lists in turn: each download names its own caller's count.
TEST(InputPhase, DownloadsPastTheListNameTheirCallersCounts) {
    const auto logon = [](const std::string& name) { return test::callLine(name + " calling"); };
    // The names repeat after nine files, so the limit is reached by the number of downloads, not
    // of different files.
    const auto downloads = [](int32_t count) {
        std::string lines;
        for (int32_t n = 0; n < count; ++n)
            lines += test::transferLine("DL-Z FILE" + std::to_string(n % 9) + ".ZIP");
        return lines;
    };
    auto store = test::makeStore();
    test::LogFeed feed{*store};
    // Ann Brook's second logon must pick up her count at 210, not start again or go on from Bob
    // Cole's 201.
    test::feedLine(feed, logon("Ann Brook") + downloads(210) + logon("Bob Cole") + downloads(201) +
                             logon("Ann Brook") + downloads(2));
    std::string expected;
    // The first 200 downloads print nothing. Ann Brook's 201st to 210th give ten lines, then Bob
    // Cole's last gives one and her final two give 211 and 212.
    for (int32_t count = 201; count <= 210; ++count) expected += pastListText(count);
    expected += pastListText(201) + pastListText(211) + pastListText(212);
    EXPECT_EQ(test::standardOutput(feed), expected);
}

}  // namespace
}  // namespace calsum
