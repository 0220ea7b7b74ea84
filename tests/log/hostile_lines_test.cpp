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
#include "support/test_support.h"

namespace calsum {
namespace {

using namespace std::string_literals;
using test::callLine;
using test::LogFeed;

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

TEST(HostileLines, EveryInterpreterCopesWithMalformedLines) {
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
        "+ 22 Jun 20:29:26 OPUS Ann Brook off-line. Calls=" + std::string(100, '9') + ", Len=" +
            std::string(100, '9'),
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
    for (const std::string& line : lines) {
        auto store = test::makeStore();
        for (bool first : {true, false}) {
            std::string kindLine = line;
            if (!kindLine.empty()) kindLine[0] = '+';
            store->logLine = kindLine;
            EXPECT_EQ(interpretCallLine(*store, first), 1) << line;
            if (!kindLine.empty()) kindLine[0] = '=';
            store->logLine = kindLine;
            EXPECT_EQ(interpretTransferLine(*store), 1) << line;
        }
        expectConsistent(*store, line);
    }
}

TEST(HostileLines, ShortAndCutLinesChangeOnlyWhatTheirWordsSelect) {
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
        // Without blanks in the prefix the date words come from the message.
        {"+22Jun20:29:26OPUSAnn Brook calling\n", "Brook calling\n", 0, ""},
    };
    for (const Case& c : cases) {
        auto store = test::makeStore();
        store->skipTransfers = true;
        store->logLine = c.line;
        interpretCallLine(*store, true);
        EXPECT_FALSE(store->skipTransfers) << c.line;
        EXPECT_EQ(store->totals.firstDate, c.firstDate) << c.line;
        EXPECT_EQ(store->totals.totalCalls, c.totalCalls) << c.line;
        EXPECT_EQ(userAt(*store, 0).name, c.name) << c.line;
    }
}

// Lines built from the words the interpreters look for, cut and joined at random.
std::string randomLine(std::mt19937& random) {
    static const std::vector<std::string> pieces = {
        "calling", "off-line.", "off-line", "Calls=", "Len=", "Today=", "Custom", "Matrix",
        "Begin,",  "DL-",       "UL-",      "Z",      "S",    "T",      "X",      "Y",
        "K",       "C:\\",      "/",        "FILE",   ".ZIP", ".",      ",",      "=",
        "-",       " ",         "  ",       "\n",     "\x1A", "\xFF",   "\x80",   "1",
        "01",      "59",        "-7",       "99999999999",    "9:05:17", "23:59:59", "Ann Brook",
    };
    static const char kinds[] = {'+', '+', '+', '=', '=', '=', '*', '!', ' '};
    std::string line(1, kinds[random() % sizeof kinds]);
    if (random() % 4 != 0) line += " 22 Jun " + std::to_string(random() % 30) + ":10:00 OPUS ";
    const std::size_t count = random() % 16;
    for (std::size_t piece = 0; piece < count; ++piece) line += pieces[random() % pieces.size()];
    if (random() % 8 == 0) line.insert(random() % line.size(), 1, '\0');
    if (line.size() > 150) line.resize(150);
    return line;
}

TEST(HostileLines, RandomLinesKeepTheStoreConsistent) {
    std::mt19937 random(1988);
    int64_t calls = 0;
    int64_t transfers = 0;
    for (int log = 0; log < 20; ++log) {
        auto store = test::makeStore();
        LogFeed feed{*store};
        for (int line = 0; line < 5000; ++line)
            if (test::feedLine(feed, randomLine(random)) == -1) break;
        expectConsistent(*store, "log " + std::to_string(log));
        calls += store->totals.totalCalls;
        transfers += store->totals.downloads + store->totals.uploads;
    }
    // The lines reach the logon and transfer steps, not only the early returns.
    EXPECT_GT(calls, 100);
    EXPECT_GT(transfers, 100);
}

}  // namespace
}  // namespace calsum
