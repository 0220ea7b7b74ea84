/*
 * Fills stores by hand, without a log, and checks what computeWeekFigures makes of them. The used
 * slots run from 0 to highestUser and highestTransfer, which are indexes, not counts. Each test
 * then changes the same store and computes again, as the figures are a separate result that does
 * not follow later changes.
 */
#include "figures/week_figures.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/test_support.h"
#include "text/format.h"

namespace calsum {
namespace {

TEST(WeekFigures, OrdersHoldTheUsedSlotsOnly) {
    auto store = test::makeStore();
    userAt(*store, 0).name = "Zed";
    userAt(*store, 1).name = "Amy";
    userAt(*store, 2).name = "Aaron";  // past highestUser: never sorted in
    store->highestUser = 1;
    transferAt(*store, 0).fileName = "b.zip";
    transferAt(*store, 1).fileName = "a.zip";
    transferAt(*store, 2).fileName = "0.zip";
    store->highestTransfer = 1;
    const WeekFigures figures = computeWeekFigures(*store, readClock());
    // The orders hold slot numbers: Amy in slot 1 comes before Zed in slot 0. Had slot 2 been
    // taken in, Aaron would stand first.
    EXPECT_EQ(figures.callerOrder, (std::vector<std::size_t>{1, 0}));
    EXPECT_EQ(figures.fileOrder, (std::vector<std::size_t>{1, 0}));
    EXPECT_EQ(figures.averageMinutes.size(), 2u);

    // As the last used index, -1 means that no slot is in use; 0 would still mean one.
    store->highestUser = -1;
    store->highestTransfer = -1;
    EXPECT_TRUE(computeWeekFigures(*store, readClock()).callerOrder.empty());
}

TEST(WeekFigures, TheSystemReportCountsCallsAsTheUserReportLeavesThem) {
    auto store = test::makeStore();
    // Slot 0: minutes without a name take a call off; slot 1 is a caller of 40 minutes.
    userAt(*store, 0).minutesThisReport = 5;
    userAt(*store, 1).name = "Ann Lee";
    userAt(*store, 1).minutesThisReport = 40;
    userAt(*store, 1).callsThisReport = 2;
    store->highestUser = 1;
    store->totals.totalCalls = 3;
    store->totals.totalMinutes = 45;
    store->totals.dayCount = 1;
    const WeekFigures withUserReport = computeWeekFigures(*store, readClock());
    EXPECT_EQ(withUserReport.callers.callTotal, 2);
    EXPECT_EQ(withUserReport.callers.incompleteLogons, 1);
    EXPECT_EQ(withUserReport.systemReportCalls, 2);
    // 45 minutes over the lowered total, 3 - 1 = 2 calls, is 22.5.
    EXPECT_FLOAT_EQ(withUserReport.systemReportUsage.averageCallMinutes, 22.5f);
    // The averages are indexed by slot, not by place in the order: slot 1 has 40 / 2 = 20.
    EXPECT_FLOAT_EQ(withUserReport.averageMinutes[1], 20.0f);

    store->settings.outputs[OutputKind::userReport].off = true;
    const WeekFigures alone = computeWeekFigures(*store, readClock());
    EXPECT_EQ(alone.callers.callTotal, 2);  // the JSON's and the page's total stays lowered
    EXPECT_EQ(alone.systemReportCalls, 3);
    // With the user report off the deduction does not reach the system report: 45 / 3 = 15.
    EXPECT_FLOAT_EQ(alone.systemReportUsage.averageCallMinutes, 15.0f);
}

// The Totals line's average and the statistics block's are each the figure their output
// has always printed: 43 minutes over 40 calls, 1.075, rounds down in double precision
// (1.07499...) and up in single (1.0750000477).
TEST(WeekFigures, TheTotalsLineAverageIsDoubleAndTheStatisticsBlocksSingle) {
    auto store = test::makeStore();
    userAt(*store, 0).name = "Ann Lee";
    userAt(*store, 0).minutesThisReport = 43;
    userAt(*store, 0).callsThisReport = 40;
    store->highestUser = 0;
    store->totals.totalCalls = 40;
    store->totals.totalMinutes = 43;
    store->totals.dayCount = 1;
    const WeekFigures figures = computeWeekFigures(*store, readClock());
    EXPECT_EQ(formatText("%#5.2f", figures.totalsAverageMinutes), " 1.07");
    // Widening to double keeps the single-precision value as it is, so the rounding seen here was
    // settled by the division.
    EXPECT_EQ(formatText("%#5.2f", static_cast<double>(figures.usage.averageCallMinutes)), " 1.08");
    EXPECT_EQ(
        formatText("%#5.2f", static_cast<double>(figures.systemReportUsage.averageCallMinutes)),
        " 1.08");

    // The total and the caller's own count are cleared together so that they agree. With no calls
    // the average is 0.0 instead of a division by zero.
    store->totals.totalCalls = 0;
    userAt(*store, 0).callsThisReport = 0;
    EXPECT_EQ(computeWeekFigures(*store, readClock()).totalsAverageMinutes, 0.0);
}

}  // namespace
}  // namespace calsum
