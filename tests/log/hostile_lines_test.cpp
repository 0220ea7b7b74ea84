// Lines no board writes: they must never crash, hang or touch memory outside the
// tables (run under the sanitizer build), and change only what their words select.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "log/call_line.h"
#include "log/log_feed.h"
#include "log/transfer_line.h"
#include "support/gcc12_restrict.h"
#include "support/test_support.h"

namespace calsum {
namespace {

using namespace std::string_literals;
using test::callLine;
using test::interpretCallLine;
using test::interpretTransferLine;
using test::LogFeed;

// The limit is itself a slot number, so a full table still passes. Blank names stay out of the
// duplicate check because several slots may have none, such as slot 0 or a released tentative one.
void expectConsistent(Store& store, const std::string& context) {
    EXPECT_GE(store.currentUser, 0) << context;
    EXPECT_LE(store.currentUser, store.highestUser) << context;
    EXPECT_LE(store.highestUser, store.userLimit) << context;
    EXPECT_GE(store.currentTransfer, 0) << context;
    EXPECT_LE(store.currentTransfer, store.highestTransfer) << context;
    EXPECT_LE(store.highestTransfer, store.transferLimit) << context;
    std::set<std::string> names;
    for (int32_t slot = 0; slot <= store.highestUser; ++slot) {
        const std::string& name = userAt(store, slot).name;
        if (!name.empty()) {
            EXPECT_TRUE(names.insert(name).second) << name << " " << context;
        }
    }
}

// Each text goes through both interpreters whatever its own first byte, so a download's words also
// reach the call interpreter. A result of 1 means go on; -1 would report a full table.
TEST(HostileLines, EveryInterpreterCopesWithMalformedLines) {
    // The lengths sit around two limits: 23 and 24 characters at the 23-column prefix, and 150 for
    // a whole line, as in 1 + 149 or 23 + 127. The s suffix keeps the bytes after a NUL, which a
    // plain literal would lose on its way into a string.
    const std::string lines[] = {
        "",
        "+",
        "\n",
        std::string(23, '+'),
        std::string(22, '+') + "\n",
        std::string(24, '+'),
        "+" + std::string(149, ' '),
        "+" + std::string(149, ','),
        "=" + std::string(149, '-'),
        "+ 22 Jun 20:29:26 OPUS " + std::string(127, 'x'),
        "+ 22 Jun 20:29:26 OPUS Ann Brook off-line. Calls=" + std::string(100, '9') +
            ", Len=" + std::string(100, '9'),
        "+ 22 Jun 99:99:99 OPUS Ann Brook off-line. Calls=1, Len=5",
        "+ 22 Jun ::::::: OPUS Ann Brook off-line. Calls=1, Len=5",
        "+ 22 Jun -2147483648 OPUS Ann Brook off-line. Calls=1, Len=-2147483648",
        "+ 22 Jun 20:29:26 OPUS off-line off-line off-line = , = ",
        "+22Jun20:29:26OPUSAnnBrookcalling\n",
        "= 22 Jun 20:31:40 OPUS DL-Z" + std::string(90, '\\'),
        "= 22 Jun 20:31:40 OPUS DL-Z C:",
        "= 22 Jun 20:31:40 OPUS DL-Z C:\\\n",
        "= 22 Jun 20:31:40 OPUS UL-Z ...\n",
        "+ 22 Jun 20:29:26 OPUS \x1A\x1A calling\n",
        "+ 22 Jun 20:29:26 OPUS \xFF\xFE\x80 calling\n",
        "= 22 Jun 20:31:40 OPUS DL-\xFF \xC4\xC9\xCD.\xB0\xB1\xB2\xDB\n",
        "+ 22 Jun 20:29:26 OPUS Ann\0Brook calling\n"s,
        "= 22\0 Jun 20:31:40 OPUS DL-Z FILE.ZIP\n"s,
    };
    // One store takes four calls per text, so the round with first false meets whatever the first
    // round left behind.
    for (const std::string& line : lines) {
        auto store = test::makeStore();
        for (bool first : {true, false}) {
            std::string kindLine = line;
            if (!kindLine.empty())
                kindLine[0] = '+';
            store->logLine = kindLine;
            EXPECT_EQ(interpretCallLine(*store, first), 1) << line;
            if (!kindLine.empty())
                kindLine[0] = '=';
            store->logLine = kindLine;
            EXPECT_EQ(interpretTransferLine(*store), 1) << line;
        }
        expectConsistent(*store, line);
    }
}

TEST(HostileLines, ShortAndCutLinesChangeOnlyWhatTheirWordsSelect) {
    // firstDate is the day word, a blank and the month word. In the row that gives "B ", the 23rd
    // character is the B of the surname: the words are the run before the blank, then "B", then
    // nothing. The message left is "rook calling", one word short of a logon.
    struct Case {
        std::string line;
        const char* firstDate;
        int32_t totalCalls;
        const char* name;  // slot 0
    } cases[] = {
        {std::string(22, 'x') + "\n", "", 0, ""},  // 23 characters with the line end
        {"+ 22 Jun 20:29:26 OPUS \n", "22 Jun", 0, ""},
        {"+ 22 Jun 20:29:26 OPUS Ann\0Brook calling\n"s, "22 Jun", 0, ""},  // NUL ends the text
        {"+ 22 Jun\0 20:29:26 OPUS Ann Brook calling\n"s, "", 0, ""},
        {"+ 22 Jun 20:29:26 OPUS J\xF6rg M\xFCller calling\n", "22 Jun", 1, "J\xF6rg M\xFCller"},
        {"+ 22 Jun 20:29:26 OPUS Ann\x1A Brook calling\n", "22 Jun", 1, "Ann\x1A Brook"},
        {"+ 22 Jun 20:29:26 OPUS calling\n", "22 Jun", 0, ""},
        {"+ 22 Jun 20:29:26 OPUS , , calling", "22 Jun", 0, ""},
        {"+ 22 Jun 20:29:26 OPUS A B calling" + std::string(120, '.'), "22 Jun", 1, "A B"},
        // The date words come from the first 23 characters only, never from the message.
        {"+22Jun20:29:26OPUSAnn Brook calling\n", "B ", 0, ""},
        {"+ 23" + std::string(19, ' ') + "20:29:26 A B calling\n", "23 ", 0, ""},
    };
    for (const Case& c : cases) {
        auto store = test::makeStore();
        // Set beforehand to show that a call line clears it, even one too short to give a date.
        store->skipTransfers = true;
        store->logLine = c.line;
        interpretCallLine(*store, true);
        EXPECT_FALSE(store->skipTransfers) << c.line;
        EXPECT_EQ(store->totals.firstDate, c.firstDate) << c.line;
        // A logon needs two name words before "calling"; with fewer, the date is still taken but
        // no call is counted.
        EXPECT_EQ(store->totals.totalCalls, c.totalCalls) << c.line;
        EXPECT_EQ(userAt(*store, 0).name, c.name) << c.line;
    }
}

// Well-formed messages with random damage, and random runs of the words the
// interpreters look for.
std::string randomLine(std::mt19937& random, bool withTransfers) {
    static const std::vector<std::string> pieces = {
        "calling",     "off-line.", "off-line", "Calls=",    "Len=", "Today=", "Custom",
        "Matrix",      "Begin,",    "DL-",      "UL-",       "Z",    "S",      "T",
        "X",           "Y",         "K",        "C:\\",      "/",    "FILE",   ".ZIP",
        ".",           ",",         "=",        "-",         " ",    "  ",     "\n",
        "\x1A",        "\xFF",      "\x80",     "1",         "01",   "59",     "-7",
        "99999999999", "9:05:17",   "23:59:59", "Ann Brook",
    };
    static const char kinds[] = {'+', '+', '+', '=', '=', '=', '*', '!', ' '};
    // The array has no closing NUL, so sizeof gives nine: three calls, three transfers and three
    // of neither kind.
    char kind = kinds[random() % sizeof kinds];
    // Damage further down may still turn a first byte into '=', even in a log without transfers.
    if (kind == '=' && !withTransfers)
        kind = '+';
    std::string line(1, kind);
    // Hours run to 29, past the end of the day. Those below 10 are not padded, so their message
    // starts at column 22 and its first letter falls into the prefix.
    if (random() % 4 != 0)
        line += " 22 Jun " + std::to_string(random() % 30) + ":10:00 OPUS ";
    const std::string caller = "Caller " + std::to_string(random() % 2000);
    const std::string file = "F" + std::to_string(random() % 700) + ".ZIP";
    // Half the lines fall to the default, a run of up to 15 pieces. In the other two cases every
    // first byte but '=' takes the call wording.
    switch (random() % 4) {
        case 0:
            line += kind == '=' ? "DL-Z C:\\FILES\\" + file : caller + " calling";
            break;
        case 1:
            line += kind == '=' ? "UL-X " + file
                                : caller + " off-line. Calls=" + std::to_string(random() % 3) +
                                      ", Len=" + std::to_string(random() % 200);
            break;
        default:
            for (std::size_t count = random() % 16; count > 0; --count)
                line += pieces[random() % pieces.size()];
    }
    line += "\n";
    // Damage comes after the line end is added, so that the line end can be hit too.
    for (std::size_t damage = random() % 3; damage > 0; --damage) {
        const std::size_t at = random() % line.size();
        if (random() % 2 == 0)
            line[at] = static_cast<char>(random() % 256);  // NUL and 0x1A included
        else
            line.erase(at, 1 + random() % 4);
        // An erase may take the last character, and the next pass would then take a remainder by
        // zero.
        if (line.empty())
            break;
    }
    // Fifteen pieces of 11 characters after a 23-column prefix make 189 with the line end; the cut
    // keeps to the 150 of a log line and may drop the line end.
    if (line.size() > 150)
        line.resize(150);
    return line;
}

TEST(HostileLines, RandomLinesKeepTheStoreConsistent) {
    // The fixed seed repeats the same random numbers on every run.
    std::mt19937 random(1988);
    int64_t calls = 0;
    int64_t transfers = 0;
    int fullUserTables = 0;
    int fullTransferTables = 0;
    for (int log = 0; log < 20; ++log) {
        auto store = test::makeStore();
        LogFeed feed{*store};
        // Feeding stops once a table is full, so the check below also sees stores whose top slot
        // is the limit.
        for (int line = 0; line < 5000; ++line)
            // Without transfer lines the caller table fills first.
            if (test::feedLine(feed, randomLine(random, log % 2 == 0)) == -1)
                break;
        expectConsistent(*store, "log " + std::to_string(log));
        calls += store->totals.totalCalls;
        transfers += store->totals.downloads + store->totals.uploads;
        fullUserTables += store->highestUser == store->userLimit;
        fullTransferTables += store->highestTransfer == store->transferLimit;
    }
    // The lines reach every step, the table limits included, not only the early returns.
    EXPECT_GT(calls, 1000);
    EXPECT_GT(transfers, 1000);
    EXPECT_GT(fullUserTables, 0);
    EXPECT_GT(fullTransferTables, 0);
}

}  // namespace
}  // namespace calsum
