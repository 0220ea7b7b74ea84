// The usage statistics half of the system report: hour capacity, carry-over, percentages,
// busiest hour, the statistics block and the two graphs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "reports/system_report_fixture.h"
#include "reports/system_sections.h"
#include "support/gcc12_restrict.h"

namespace calsum {
namespace {

using test::graphRow;
using test::repeated;
using test::section;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// The float is cut to a whole number before it meets the day count: 50.9 over 7 days gives 50 * 7
// = 350, not 356, and -1.5 over 3 days gives -1 * 3 = -3. Results beyond 32 bits stop at kMax or
// kMin, and NaN counts as zero.
TEST(HourCapacity, WholeCallsPerHourTimesDaysClampedTo32Bits) {
    struct Case {
        float callsPerHour;
        int32_t dayCount;
        int32_t capacity;
    };
    const Case cases[] = {
        {50.0f, 7, 350},
        {50.9f, 7, 350},
        {0.9f, 7, 0},
        {-1.5f, 3, -3},
        {50.0f, 0, 0},
        {1e30f, 7, kMax},
        {-1e30f, 7, kMin},
        {50.0f, kMax, kMax},
        {std::numeric_limits<float>::quiet_NaN(), 7, 0},
        {std::numeric_limits<float>::infinity(), 0, 0},
        {std::numeric_limits<float>::infinity(), 1, kMax},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hourCapacity(c.callsPerHour, c.dayCount), c.capacity)
            << c.callsPerHour << " calls over " << c.dayCount << " days";
}

// Hours are handled in ascending order, and minutes move only when the next hour is below
// capacity. With capacity 100, {150, 90, 0} first becomes {100, 140, 0} and then {100, 100, 40},
// because the second step sees the minutes the first one moved.
TEST(CarryExcessMinutes, MovesExcessIntoAFollowingHourWithRoom) {
    struct Case {
        int32_t capacity;
        std::array<int32_t, 24> before;
        std::array<int32_t, 24> after;
    };
    std::array<int32_t, 24> lastHourFull{};
    lastHourFull[23] = 500;
    // Hours not written out are zero. Capacity 0 moves nothing because an idle next hour is not
    // below it. In the -3 row, hour 0 lies above capacity and hour 1 below it, so that comparison
    // alone would move minutes.
    const Case cases[] = {
        {100, {150, 90, 0}, {100, 100, 40}},
        {100, {150, 100}, {150, 100}},       // the next hour is full: nothing moves
        {100, {250, 0, 0}, {100, 100, 50}},  // carried minutes travel on
        {100, lastHourFull, lastHourFull},   // no wrap to hour 0
        {0, {5, 0}, {5, 0}},
        {-5, {10, 0}, {10, 0}},
        // A negative capacity carries nothing, also into hours that corrupt lines left negative.
        {-3, {0, -10, -50}, {0, -10, -50}},
        {-1000, {kMax, -2000}, {kMax, -2000}},
    };
    for (const Case& c : cases) {
        std::array<int32_t, 24> minutes = c.before;
        carryExcessMinutes(minutes, c.capacity);
        EXPECT_EQ(minutes, c.after) << "capacity " << c.capacity;
    }
}

// The days choose the base step: 5 up to three days, 10 up to six, 15 at seven. The step then
// grows in fives until firstRow / step is at most 6560. So 32800 keeps step 5, since 32800 / 5 =
// 6560, while 32801 needs 10.
TEST(MinutesGraphStep, FollowsTheDaysAndKeepsTheGraphBounded) {
    struct Case {
        // Needs 64 bits because the first row is the busiest hour's minutes plus 15, and kMax + 15
        // does not fit in 32.
        int64_t firstRow;
        int32_t dayCount;
        int64_t step;
    };
    const Case cases[] = {
        {375, 7, 15},
        {15, 0, 5},
        {15, 3, 5},
        {15, 4, 10},
        {15, 6, 10},
        {15, 7, 15},
        {-85, 1, 5},
        {32782, 1, 5},  // 16-bit extreme
        {32800, 1, 5},
        {32801, 1, 10},
        {98400, 7, 15},
        {98401, 7, 20},
        {int64_t{kMax} + 15, 7, 327365},
    };
    for (const Case& c : cases)
        EXPECT_EQ(minutesGraphStep(c.firstRow, c.dayCount), c.step)
            << c.firstRow << " over " << c.dayCount << " days";
}

std::unique_ptr<Store> storeOverDays(int32_t dayCount) {
    auto store = test::makeStore();
    store->totals.dayCount = dayCount;
    return store;
}

std::string percentGraph(const std::string& bytes) {
    return section(bytes, test::kPercentTitle, "    +---");
}

// Twenty rows, from 100 down to 5. Labels are padded to three characters: nothing before 100, one
// space before 95, two before 5.
std::string emptyPercentGraph() {
    std::string rows = std::string(test::kPercentTitle) + "\n %\n";
    for (int value = 100; value > 0; value -= 5) {
        std::string label = (value == 100 ? "" : value < 10 ? "  " : " ") + std::to_string(value);
        rows += graphRow(label + " ", {}, '*') + "\n";
    }
    return test::crlf(rows);
}

// One day at 100 calls per hour gives a capacity of 100, so minutes read directly as percentages.
// Hour 3 meets the lowest row exactly and fills it; hour 5 stays below it and fills none.
TEST(PercentageGraph, FillsCellsFromTheRowValueUpToTheTop) {
    auto store = storeOverDays(1);
    store->settings.callsPerHour = 100.0f;
    auto& minutes = store->hourly.minutesPerHour;
    minutes[0] = 150;  // stays above 100 % because the next hour is full
    minutes[1] = 100;
    minutes[3] = 5;  // exactly 5 %
    minutes[5] = 4;
    const test::SystemReportOutput output = test::writeReport(*store);
    const std::string& bytes = output.bytes;

    std::string expected = std::string(test::kPercentTitle) + "\n %\n";
    // The character follows the row value, not how full the hour is: rows from 35 up use '*', rows
    // from 30 down use '+'.
    for (int value = 100; value >= 65; value -= 5)
        expected +=
            graphRow((value == 100 ? "" : " ") + std::to_string(value) + " ", {0, 1}, '*') + "\n";
    for (int value = 60; value >= 35; value -= 5)
        expected += graphRow(" " + std::to_string(value) + " ", {0, 1}, '*') + "\n";
    for (int value = 30; value >= 10; value -= 5)
        expected += graphRow(" " + std::to_string(value) + " ", {0, 1}, '+') + "\n";
    expected += graphRow("  5 ", {0, 1, 3}, '+') + "\n";
    EXPECT_EQ(percentGraph(bytes), test::crlf(expected));
    // The graph tops out at 100, but the figures keep the full 150 percent.
    EXPECT_FLOAT_EQ(output.figures.hours.percent[0], 150.0f);
    EXPECT_EQ(output.figures.hours.minutes[0], 150);
}

// Settings the writer does not guard: the graph stays empty and every figure is printed.
TEST(StatisticsBlock, UnusualCallsPerHourAndDays) {
    struct Case {
        float callsPerHour;
        int32_t dayCount;
        const char* callsLine;
        const char* utilisation;
        const char* downloadsLine;
    };
    // Utilization divides the minutes by 23 hours * days * the untruncated calls per hour: 46 /
    // (23 * 2 * 0.5) = 200 %, and 46 / (23 * 2 * -1.5) = -66.67 %. The graph uses the truncated
    // hour capacity, which is 0 for 0.5, so it stays empty even at 200 %. Zero days print 0.00
    // instead of dividing.
    const Case cases[] = {
        {0.5f, 2, "with a total of 0.5 calls possible per hour.\n", "200.00",
         "                  Downloads:    6                3.00\n"},
        {std::numeric_limits<float>::quiet_NaN(), 2,
         "with a total of nan calls possible per hour.\n", "  nan",
         "                  Downloads:    6                3.00\n"},
        {1e30f, 2, "with a total of 1000000015047466219876688855040.0 calls possible per hour.\n",
         " 0.00", "                  Downloads:    6                3.00\n"},
        {-1.5f, 2, "with a total of -1.5 calls possible per hour.\n", "-66.67",
         "                  Downloads:    6                3.00\n"},
        {50.0f, 0, "with a total of 50.0 calls possible per hour.\n", " 0.00",
         "                  Downloads:    6                0.00\n"},
    };
    for (const Case& c : cases) {
        auto store = storeOverDays(c.dayCount);
        store->settings.callsPerHour = c.callsPerHour;
        store->totals.totalCalls = 4;
        store->totals.totalMinutes = 46;
        store->totals.downloads = 6;
        store->hourly.minutesPerHour[8] = 46;
        std::string bytes = test::writeReport(*store).bytes;
        SCOPED_TRACE(c.callsLine);
        EXPECT_EQ(percentGraph(bytes), emptyPercentGraph());
        // Capacities of zero or below carry nothing, and the huge one is not exceeded, so the
        // minutes stay in hour 8.
        EXPECT_EQ(store->hourly.minutesPerHour[8], 46);
        const std::string expected =
            std::string("Statistics based on the board being available for 23.0 hours per day\n") +
            c.callsLine + "\n\n" +
            "Total number of calls:     4     Total minutes BBS was in use:    46 Min.\n"
            "                                 Average call duration       : 11.50 Min.\n"
            "                                 Utilization of the BBS      : " +
            c.utilisation + " %\n\n\n" +
            "                  File transactions       Average per day\n" + "                  " +
            repeated('-', 39) + "\n" + c.downloadsLine;
        EXPECT_EQ(section(bytes, "Statistics based", "                  Uploads  :"),
                  test::crlf(expected));
    }
}

// With a capacity of -3, plain division would turn -10 minutes into about 333 % and -50 into more
// than 1600 %, filling whole columns.
TEST(PercentageGraph, NegativeCapacityFillsNoCellEvenForNegativeMinutes) {
    auto store = storeOverDays(1);
    store->settings.callsPerHour = -3.0f;
    store->hourly.minutesPerHour[9] = -10;  // corrupt "Len=-10" lines
    store->hourly.minutesPerHour[10] = -50;
    std::string bytes = test::writeReport(*store).bytes;
    EXPECT_EQ(percentGraph(bytes), emptyPercentGraph());
    // Hour 8 at 0 is above the capacity of -3 and hour 9 at -10 is below it; the unchanged zero
    // shows that no minutes went across.
    EXPECT_EQ(store->hourly.minutesPerHour[8], 0);
}

// Zero and negative counts take the same path: one sentence replaces the average and utilization
// lines, while the call count, in a field of five, and the minutes still print.
TEST(StatisticsBlock, NoCallsReplacesTheAverages) {
    for (auto [calls, callsField] : {std::pair{0, "    0"}, std::pair{-3, "   -3"}}) {
        auto store = storeOverDays(7);
        store->totals.totalCalls = calls;
        store->totals.totalMinutes = 12;
        const test::SystemReportOutput output = test::writeReport(*store);
        const std::string& bytes = output.bytes;
        EXPECT_EQ(section(bytes, "Total number of calls", "                  File"),
                  test::crlf(std::string("Total number of calls: ") + callsField + " " +
                             "    Total minutes BBS was in use:    12 Min.\n"
                             "                                    No calls reported during this "
                             "time\n\n\n"));
        EXPECT_FALSE(output.figures.systemReportUsage.callsReported);
    }
}

// On a tie the lower hour wins: hours 5 and 9 both hold 100 minutes, and hour 5 is reported. With
// no minutes at all the answer is hour 0. The minutes graph starts 15 above the busiest hour, so
// 100 gives a first row of 115.
TEST(BusiestHour, EarliestHourWithTheMostMinutes) {
    struct Case {
        std::vector<std::pair<int, int32_t>> minutes;  // hour, minutes
        const char* line;
        int32_t hour;
        const char* firstMinutesRow;
    };
    const Case cases[] = {
        {{}, "Busiest hour was   : 0000\n", 0, "  15 :"},
        {{{0, 30}, {1, 20}}, "Busiest hour was   : 0000\n", 0, "  45 :"},
        {{{5, 100}, {9, 100}, {7, 40}}, "Busiest hour was   : 0500\n", 5, " 115 :"},
        {{{9, 70}, {10, 71}}, "Busiest hour was   : 1000\n", 10, "  86 :"},
        {{{13, 200}, {14, 200}, {23, 10}}, "Busiest hour was   : 1300\n", 13, " 215 :"},
        {{{22, 5}, {23, 6}}, "Busiest hour was   : 2300\n", 23, "  21 :"},
    };
    for (const Case& c : cases) {
        auto store = storeOverDays(7);
        for (auto [hour, minutes] : c.minutes)
            store->hourly.minutesPerHour[static_cast<std::size_t>(hour)] = minutes;
        const test::SystemReportOutput output = test::writeReport(*store);
        const std::string& bytes = output.bytes;
        SCOPED_TRACE(c.line);
        EXPECT_EQ(output.figures.hours.busiestHour, c.hour);
        EXPECT_NE(
            bytes.find(test::crlf(std::string("Number of new calls: 0 \n") + c.line + "\x0c")),
            std::string::npos);
        EXPECT_NE(bytes.find(test::crlf(std::string("Minutes\n") + c.firstMinutesRow)),
                  std::string::npos);
    }
}

std::string minutesGraph(const std::string& bytes) {
    return section(bytes, "System Report -- page 2\n", "\x0c\nCalSum");
}

// An empty board starts at 0 + 15 and steps down while the value is above zero: step 5 gives 15,
// 10, 5; step 10 gives 15, 5; step 15 gives 15 alone. No row 0 is drawn.
TEST(MinutesGraph, RowsOfAnEmptyBoardFollowTheDays) {
    struct Case {
        int32_t dayCount;
        std::vector<const char*> labels;
    };
    const Case cases[] = {
        {0, {"  15 ", "  10 ", "   5 "}},
        {3, {"  15 ", "  10 ", "   5 "}},
        {4, {"  15 ", "   5 "}},
        {6, {"  15 ", "   5 "}},
        {7, {"  15 "}},
        {30, {"  15 "}},
    };
    for (const Case& c : cases) {
        auto store = storeOverDays(c.dayCount);
        std::string expected = std::string("System Report -- page 2\n\n\n") + test::kMinutesTitle;
        for (const char* label : c.labels) expected += graphRow(label, {}, '*') + "\n";
        expected += "     +" + repeated('-', 72) + "+\n" + test::kMinutesLabels;
        EXPECT_EQ(minutesGraph(test::writeReport(*store).bytes), test::crlf(expected))
            << c.dayCount << " days";
    }
}

// The limit is 450 minutes: 449 still gets two blank lines above the title, 450 gets none.
TEST(MinutesGraph, BlankLinesOnlyAboveASmallGraph) {
    for (int32_t busiest : {449, 450}) {
        auto store = storeOverDays(7);
        store->settings.callsPerHour = 100.0f;  // room for every minute: nothing is carried
        store->hourly.minutesPerHour[4] = busiest;
        std::string head = std::string("System Report -- page 2\n") +
                           (busiest < 450 ? "\n\n" : "") + test::kMinutesTitle;
        EXPECT_EQ(minutesGraph(test::writeReport(*store).bytes).substr(0, test::crlf(head).size()),
                  test::crlf(head))
            << busiest;
    }
}

// Splits the graph into rows without their line ends; the first find skips the title line. Each
// row must end in CRLF, since the loop advances by the position of the next one.
std::vector<std::string> minutesRows(const std::string& bytes) {
    std::string rows = section(bytes, "Minutes\n", "     +---");
    std::vector<std::string> lines;
    for (std::size_t from = rows.find("\r\n") + 2; from < rows.size();) {
        std::size_t end = rows.find("\r\n", from);
        lines.push_back(rows.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

// The first row is 2147483647 + 15 = 2147483662 and the step is 327365. After 6559 steps the value
// is 296627 and one more would fall below zero, which gives 6560 rows. Hour 23 has no following
// hour, so its minutes stay whole.
TEST(MinutesGraph, HugeMinutesKeepTheGraphToItsRowLimit) {
    auto store = storeOverDays(7);
    store->hourly.minutesPerHour[23] = kMax;  // busiest hour + 15 no longer fits 32 bits
    std::string bytes = test::writeReport(*store).bytes;
    std::vector<std::string> rows = minutesRows(bytes);
    ASSERT_EQ(rows.size(), 6560u);
    EXPECT_EQ(rows.front(), graphRow("2147483662 ", {}, '*'));
    EXPECT_EQ(rows[1], graphRow("2147156297 ", {23}, '*'));
    EXPECT_EQ(rows.back(), graphRow("296627 ", {23}, '*'));
    EXPECT_LT(bytes.size(), 600000u);
}

// One day gives step 5, and 32782 / 5 stays within the 6560 limit, so the step is not widened.
// Counting down from 32782 ends at 2 after 6556 steps, hence 6557 rows; three steps reach 32767,
// the first row hour 23 fills.
TEST(MinutesGraph, SixteenBitMinutesKeepEveryRow) {
    auto store = storeOverDays(1);
    store->hourly.minutesPerHour[23] = 32767;
    std::vector<std::string> rows = minutesRows(test::writeReport(*store).bytes);
    ASSERT_EQ(rows.size(), 6557u);
    EXPECT_EQ(rows.front(), graphRow("32782 ", {}, '*'));
    EXPECT_EQ(rows[3], graphRow("32767 ", {23}, '*'));
    EXPECT_EQ(rows.back(), graphRow("   2 ", {23}, '*'));
}

}  // namespace
}  // namespace calsum
