// The file tables half of the system report: rows, page breaks with repeated heads, the
// transfer method totals and the end.
#include <gtest/gtest.h>

#include "reports/system_report_fixture.h"

namespace calsum {
namespace {

using test::repeated;
using test::section;

const std::string kRule = repeated('-', 78) + "\n";

// Fills a name up to the 35 columns before the counts. The name must not be longer: a negative
// count would turn into a huge size in repeated. The over-long name in the last test is therefore
// spelled out by hand.
std::string padded(const std::string& name) {
    return name + repeated(' ', 35 - static_cast<int>(name.size()));
}

std::string numbered(const char* stem, int n) {
    return stem + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".arc";
}

// Files stem01.arc, stem02.arc, ... of one kind, each moved once with Xmodem, from `slot` on.
void putFiles(Store& store, int32_t slot, char kind, const char* stem, int count) {
    // Slots run without a gap: 14 files from slot 16 take 16 to 29. Only the records are filled,
    // not the run totals in the store.
    for (int n = 1; n <= count; ++n)
        test::putFile(store, slot + n - 1, kind, numbered(stem, n), 1).xmodemCount = 1;
}

// Seven counts of six columns follow the name: transfers, then S, T, X, Y, Z and Other. With the
// closing blank a row has 35 + 42 + 1 = 78 columns, as wide as the rule.
std::string xmodemRow(const char* stem, int n, const char* end = "\n") {
    return padded(numbered(stem, n)) + "     1     -     -     1     -     -     - " + end;
}

// The counts stay zero although the files have Xmodem transfers, because these lines come from the
// run totals in the store, which the tests here leave alone.
std::string plainTotals() {
    return std::string(test::kTotalsTitle) + repeated(' ', 18) + repeated('-', 29) + "\n" +
           test::totalsLines("  0", "  0", "  0", "  0", "  0", "  0");
}

std::string fileTables(const std::string& bytes) {
    return section(bytes, std::string("\x0c\n") + test::kDescription + "System Report -- page 3");
}

// A plain page takes 45 rows; the row that fills it still brings a fresh head.
TEST(FileTables, DownloadRowsFillPlainPages) {
    // The counts sit around the limit: 44 leaves one row free, 45 fills the page, and 46 puts one
    // row on the next.
    for (int downloads : {0, 44, 45, 46}) {
        auto store = test::makeStore();
        putFiles(*store, 1, 'D', "dl", downloads);
        test::putFile(*store, downloads + 1, 'U', "up.zip", 1).sealinkCount = 1;

        std::string expected = std::string("\x0c\n") + test::kDescription +
                               "System Report -- page 3\n" + test::kDownloadHead + kRule;
        for (int n = 1; n <= downloads && n <= 45; ++n) expected += xmodemRow("dl", n);
        // With exactly 45 the loop in this block adds nothing, so page 4 is a bare head and the
        // uploads move to page 5.
        if (downloads >= 45) {
            expected += std::string("\x0c") + "\n\n" + test::kDescription +
                        "System Report -- page 4" + test::kDownloadHead + kRule;
            for (int n = 46; n <= downloads; ++n) expected += xmodemRow("dl", n);
        }
        expected += std::string("\n\x0c\n") + "\n\n" + test::kDescription +
                    "System Report -- page " + (downloads >= 45 ? "5" : "4") + "\n" +
                    test::kUploadHead + kRule + padded("up.zip") +
                    "     1     1     -     -     -     -     - \n" + plainTotals() + "\n\x0c ";
        EXPECT_EQ(fileTables(test::writeReport(*store).bytes), test::crlf(expected))
            << downloads << " downloads";
    }
}

// Totals need three more lines than the page has left; a new page for them has no table head.
TEST(FileTables, TotalsMoveToANewPageWhenTheUploadPageIsNearlyFull) {
    struct Case {
        bool bulletin;
        int uploads;
        std::string afterLastRow;
    };
    const std::string header5 =
        std::string("\n\n") + test::kDescription + "System Report -- page 5";
    // Four free rows keep the totals on the page, three do not: 45 - 41 = 4 stays, 45 - 42 = 3
    // moves. In bulletin mode with 21 lines a page takes 14 rows, so 10 uploads stay and 11 move.
    // With 45 the filled page has already brought a new head, and the totals follow under it.
    const Case cases[] = {
        {false, 41, plainTotals()},
        {false, 42, "\x0c" + header5 + plainTotals()},
        {false, 45, "\x0c" + header5 + test::kUploadHead + kRule + plainTotals()},
        {true, 10, std::string("\x16\x01\x0e ") + test::kTotalsTitle},
        {true, 11,
         std::string("\x04 \x0c \x16\x01\x02 ") + header5 + "\x16\x01\x0e " + test::kTotalsTitle},
    };
    for (const Case& c : cases) {
        auto store = test::makeStore();
        if (c.bulletin) {
            store->settings.bulletinMode = true;
            store->settings.linesPerPage = 21;
        }
        putFiles(*store, 1, 'U', "up", c.uploads);
        std::string bytes = test::writeReport(*store).bytes;
        std::string lastRow = xmodemRow("up", c.uploads, c.bulletin ? "\x16\x01\x0e\n" : "\n");
        EXPECT_NE(bytes.find(test::crlf(lastRow + c.afterLastRow)), std::string::npos)
            << c.uploads << " uploads, bulletin " << c.bulletin;
    }
}

TEST(FileTables, BulletinPageBreaksInBothTables) {
    auto store = test::makeStore();
    store->settings.bulletinMode = true;
    store->settings.linesPerPage = 21;
    // 14 rows fill a page here, so 15 downloads spill one row onto page 4, while 14 uploads fill
    // page 5 exactly and leave page 6 with a head and the totals.
    putFiles(*store, 1, 'D', "dl", 15);
    putFiles(*store, 16, 'U', "up", 14);
    std::string bytes = test::writeReport(*store).bytes;

    const std::string rule = repeated('-', 78) + "\x16\x01\x0e\n";
    const char* rowEnd = "\x16\x01\x0e\n";
    std::string expected = std::string("\x16\x01\x0e \x01 \x0b \x0c \x05 \x16\x01\x02\n") +
                           test::kDescription + "System Report -- page 3\n" + "\x16\x01\x0c " +
                           test::kDownloadHead + rule;
    for (int n = 1; n <= 14; ++n) expected += xmodemRow("dl", n, rowEnd);
    expected += std::string("\n\x04 \x0c \x16\x01\x0c") + "\n\n" + test::kDescription +
                "System Report -- page 4" + test::kDownloadHead + rule +
                xmodemRow("dl", 15, rowEnd);
    expected += std::string("\n\x01 \x0b \x0c \x05 \x16\x01\x02 ") + "\n\n" + test::kDescription +
                "System Report -- page 5\n" + "\x16\x01\x0c " + test::kUploadHead + rule;
    for (int n = 1; n <= 14; ++n) expected += xmodemRow("up", n, rowEnd);
    expected += std::string("\n\x04 \x0c \x16\x01\x02 ") + "\n\n" + test::kDescription +
                "System Report -- page 6" + test::kUploadHead + "\x16\x01\x0c" + rule +
                "\x16\x01\x0e " + plainTotals() + "\n\x16\x01\x0e \x01";
    // This order of control bytes first occurs at the break before page 3; the earlier breaks use
    // other orders, so the section starts at the right place.
    EXPECT_EQ(section(bytes, "\x16\x01\x0e \x01 \x0b \x0c"), test::crlf(expected));
}

// Only a zero standing alone between blanks becomes a dash, in the name as well; records of
// neither kind are passed over wherever the sort left them.
TEST(FileTables, RowsShowLoneZerosAsDashes) {
    auto store = test::makeStore();
    TransferRecord& busy = test::putFile(*store, 1, 'D', "disk 0 a.txt", 110);
    busy.sealinkCount = 100;
    busy.ymodemCount = 10;
    test::putFile(*store, 2, 'X', "stray.zip", 3);
    test::putFile(*store, 3, 'D', "a-very-long-directory-name\\and-a-file.lzh", 1).otherCount = 1;
    std::string bytes = test::writeReport(*store).bytes;
    // The search starts at "disk " because the zero after it is a dash by now. The zeros in 110,
    // 100 and 10 touch other digits and stay. The 41-character name is not cut but pushes its
    // counts to the right.
    EXPECT_EQ(section(bytes, "disk ", "\n\x0c"),
              test::crlf(
                  "disk - a.txt                          110   100     -     -    10     -     - \n"
                  "a-very-long-directory-name\\and-a-file.lzh     1     -     -     -     -     - "
                  "    1 \n"));
    EXPECT_EQ(bytes.find("stray"), std::string::npos);
}

}  // namespace
}  // namespace calsum
