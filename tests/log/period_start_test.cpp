// Where a log's last days start: runs of call lines with one date, as the interpreter
// takes them.
#include "log/period_start.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>

#include "platform/open_text_file.h"
#include "support/test_support.h"

namespace calsum {
namespace {

TEST(PeriodStart, FirstCallLineOfTheNthDayFromTheEnd) {
    const std::string a = "+ 1 Jun 10:00:00 OPUS Ann Lee calling\n";
    const std::string b = "= 2 Jun 10:01:00 OPUS DL-Z A.ZIP\n";  // not a call line
    const std::string c = "+ 2 Jun 10:00:00 OPUS Bob Ray calling\n";
    const std::string shortLine = "+ 3 Jun 10:00:00 OP\n";            // too short to be taken
    const std::string d = "+ 1 Jun 11:00:00 OPUS Cy Dunn calling\n";  // a date that comes back
    const std::string e = "+ 1 Jul 11:00:00 OPUS Cy Dunn calling\n";  // the day alone differs not
    struct Case {
        std::string log;
        int32_t days;
        std::size_t start;
    } cases[] = {
        {a + b + c, 1, a.size() + b.size()},
        {a + b + c, 2, 0},
        {a + b + c, 5, 0},
        {b + c + shortLine, 1, 0},
        {a + c + shortLine + c, 1, a.size()},
        {a + c + d, 1, a.size() + c.size()},
        {a + c + d, 2, a.size()},
        {d + e, 1, d.size()},
        {a + "\r\n" + c + "\x1a" + d, 1, a.size() + 2},
        {"", 1, 0},
        // The rest of a line over 109 characters is no line, whatever it holds: a and d
        // are one day.
        {a + "= 1 Jun 10:01:00 OPUS UL-Z " + std::string(82, 'x') + c + d, 1, 0},
    };
    for (const Case& k : cases) {
        TextReader reader;
        openMemoryReader(reader, k.log);
        const PeriodStart start = findPeriodStart(reader, k.days, 109);
        EXPECT_EQ(start.offset, k.start) << k.log << " days " << k.days;
        const std::size_t end = k.log.find('\x1a');
        EXPECT_EQ(start.end, end == std::string::npos ? k.log.size() : end) << k.log;
    }
}

// The second pass reads from the period's start up to where the first pass ended, though
// the board appends meanwhile.
TEST(PeriodStart, TheSecondPassEndsWhereTheFirstDid) {
    test::TempDir dir;
    const std::string day1 = "+ 1 Jun 10:00:00 OPUS Ann Lee calling\r\n";
    const std::string day2 = "+ 2 Jun 10:00:00 OPUS Bob Ray calling\r\n";
    const std::string later = "+ 3 Jun 10:00:00 OPUS Cy Dunn calling\r\n";
    test::writeFile(dir.file("opus.log"), day1 + day2);
    TextReader log;
    ASSERT_TRUE(openTextFile(log, dir.file("opus.log")));
    const PeriodStart start = findPeriodStart(log, 1, 109);
    EXPECT_EQ(start.offset, day1.size());
    EXPECT_EQ(start.end, day1.size() + day2.size());
    std::ofstream(dir.file("opus.log"), std::ios::binary | std::ios::app) << later;
    ASSERT_TRUE(rereadTextFile(log, start.offset, start.end));
    std::string spill;
    std::string_view line;
    std::string read;
    while (readLogLine(log, line, spill, 109)) read += line;
    EXPECT_EQ(read, "+ 2 Jun 10:00:00 OPUS Bob Ray calling\n");
    closeTextFile(log);
}

}  // namespace
}  // namespace calsum
