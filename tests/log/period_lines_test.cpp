// The runs of call lines with one date, read back from a plain file's end in blocks and
// forwards from a compressed one: the same runs, as the input phase would read the lines.
#include "log/period_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace calsum {
namespace {

// A reader over bytes through a source: plain (read back from its end) or as a
// compressed file's is (read forwards only).
TextReader readerOver(const std::string& bytes, bool plain) {
    TextReader reader;
    auto at = std::make_shared<uint64_t>(0);
    reader.source.read = [&bytes, at](char* buffer, std::size_t size, int&, std::string&) {
        const std::size_t n = std::min<std::size_t>(size, bytes.size() - *at);
        std::memcpy(buffer, bytes.data() + *at, n);
        *at += n;
        return static_cast<long long>(n);
    };
    if (plain) {
        reader.source.plainLength = [&bytes](uint64_t& length) {
            length = bytes.size();
            return true;
        };
        reader.source.readAt = [&bytes](uint64_t offset, char* buffer, std::size_t size, int&) {
            const std::size_t n = std::min<std::size_t>(size, bytes.size() - offset);
            std::memcpy(buffer, bytes.data() + offset, n);
            return static_cast<long long>(n);
        };
    }
    return reader;
}

struct Seen {
    uint64_t offset;
    std::string words;
    bool operator==(const Seen&) const = default;
};

// The runs from the last back to the first.
std::vector<Seen> runsOf(const std::string& bytes, bool plain) {
    TextReader reader = readerOver(bytes, plain);
    EarlierRuns runs;
    startEarlierRuns(runs, reader);
    std::vector<Seen> seen;
    DayRun run;
    while (earlierRun(runs, run)) seen.push_back({run.offset, std::string(run.words.view())});
    EXPECT_FALSE(runs.failed);
    EXPECT_EQ(runs.length, bytes.size());
    return seen;
}

TEST(PeriodLines, RunsOfCallLinesTheInterpreterTakes) {
    const std::string a = "+ 01 Jun 10:00:00 OPUS Ann Lee calling\n";
    const std::string b = "= 02 Jun 10:01:00 OPUS DL-Z A.ZIP\n";  // not a call line
    const std::string c = "+ 02 Jun 10:00:00 OPUS Bob Ray calling\r\n";
    const std::string shortLine = "+ 03 Jun 10:00:00 OPUS\n";  // 22 characters: no call line
    const std::string just = "+ 04 Jun 10:00:00 OPUS \n";      // 23 and its LF: one
    const std::string nul = std::string("+ 05 Jun 10:00:00 OPU\0 x\n", 25);  // cut to 21
    const std::string endOfFile =
        "+ 06 Jun 10:\x1a"
        "00:00 OPUS Cy calling\n";  // ends nothing
    const std::string longLine = "+ 07 Jun 10:00:00 OPUS " + std::string(200, 'x') + "\n";
    // The rest of a long line is no line of its own, whatever it holds.
    const std::string hidden = "+ 01 Jun 10:00:00 OPUS " + std::string(86, 'y') + a;
    struct Case {
        std::string log;
        std::vector<Seen> runs;
    } cases[] = {
        {a + b + c, {{a.size() + b.size(), "02 Jun"}, {0, "01 Jun"}}},
        {a + a + b + a, {{0, "01 Jun"}}},
        {b + shortLine + just, {{b.size() + shortLine.size(), "04 Jun"}}},
        {a + nul + endOfFile, {{a.size() + nul.size(), "06 Jun"}, {0, "01 Jun"}}},
        {c + longLine + c,
         {{c.size() + longLine.size(), "02 Jun"}, {c.size(), "07 Jun"}, {0, "02 Jun"}}},
        {c + hidden, {{c.size(), "01 Jun"}, {0, "02 Jun"}}},
        // A last line without its LF must hold 24 characters to be taken.
        {a + "+ 08 Jun 10:00:00 OPUS ", {{0, "01 Jun"}}},
        {a + "+ 08 Jun 10:00:00 OPUS x", {{a.size(), "08 Jun"}, {0, "01 Jun"}}},
        {"\n\n" + a + "\n", {{2, "01 Jun"}}},
        {"", {}},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(runsOf(k.log, true), k.runs) << k.log;
        EXPECT_EQ(runsOf(k.log, false), k.runs) << k.log;
    }
}

// Lines of every length across the blocks' ends, a line longer than a block among them.
TEST(PeriodLines, ReadBackInBlocksAsReadForwards) {
    std::mt19937 random(27);
    std::string log;
    const char* months[] = {"Jan", "Feb", "Mar"};
    for (int line = 0; log.size() < 600000; ++line) {
        const int kind = static_cast<int>(random() % 10);
        const std::string date = std::to_string(1 + random() % 3) + " " + months[random() % 3];
        std::string text = (kind < 6 ? "+ " : "= ") + date + " 10:00:00 OPUS ";
        text += std::string(random() % (kind == 9 ? 400 : 90), 'n');
        if (line == 5000)
            text += std::string(70000, 'z');
        log += text + (kind % 2 == 0 ? "\r\n" : "\n");
    }
    const std::vector<Seen> forwards = runsOf(log, false);
    EXPECT_GT(forwards.size(), 1000u);
    EXPECT_EQ(runsOf(log, true), forwards);
    for (const Seen& run : forwards) {
        ASSERT_TRUE(run.offset == 0 || log[run.offset - 1] == '\n');
        ASSERT_EQ(log[run.offset], '+');
    }
}

}  // namespace
}  // namespace calsum
