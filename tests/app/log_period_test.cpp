// A log that changes between the search for the period and its reading: cut shorter, or
// written anew, ends the run; one that only grew is read up to where the search ended.
#include "app/log_period.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "input/log_input.h"
#include "log/input_phase.h"
#include "support/test_support.h"

namespace calsum {
namespace {

TEST(LogPeriod, TheLogChangedWhileItWasRead) {
    const std::string day1 = "+ 01 Jun 10:00:00 OPUS Ann Lee calling\r\n";
    const std::string day2 =
        "+ 02 Jun 10:00:00 OPUS Bob Ray calling\r\n"
        "+ 02 Jun 10:30:00 OPUS Bob Ray off-line. Calls=4, Len=30, Today=30\r\n";
    const std::string other = "+ 02 Jun 11:00:00 OPUS Cy Dunn calling\r\n";
    struct Case {
        const char* what;
        std::string then;  // the log when it is read again
        bool changed;
    } cases[] = {
        {"grown", day1 + day2 + other, false},
        {"cut shorter", day1 + day2.substr(0, 50), true},
        {"refilled", day1 + other + day2.substr(other.size()), true},
        {"rotated", day2, true},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const std::string name = dir.file("opus.log");
        test::writeFile(name, day1 + day2);
        auto store = test::makeStore();
        store->settings.logFileName = name;
        store->settings.period.unit = PeriodUnit::days;
        store->settings.period.days = 1;
        Console console = memoryConsole();
        TextReader log;
        ASSERT_TRUE(openLog(log, name));
        PeriodReading reading;
        ASSERT_TRUE(startAtPeriod(*store, log, ClockReading{}, reading)) << c.what;
        // Written in place, as the board or a careless rotation writes it.
        std::ofstream(name, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc)
            << c.then;
        readLog(*store, console, log);
        const RunEnd end = logChangedEnd(*store, console, reading);
        flushConsole(console);
        closeTextFile(log);
        if (!c.changed) {
            EXPECT_EQ(end, std::nullopt) << c.what;
            EXPECT_FALSE(log.readError) << c.what;
            EXPECT_EQ(store->highestUser, 0) << c.what;  // Bob alone: Cy came after the search
            continue;
        }
        EXPECT_EQ(end, kExitFile) << c.what;
        EXPECT_TRUE(test::endsWith(
            console.consoleText,
            "The log changed while it was read.\nFile specified:\n" + name + ".\n\n"))
            << c.what << console.consoleText;
    }
}

}  // namespace
}  // namespace calsum
