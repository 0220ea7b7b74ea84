// The periods the trends draw.
#include "history/trend_periods.h"

#include <gtest/gtest.h>

#include <string>

namespace calsum {
namespace {

// The first dates are plain numbers from 1000 up, not real dates: four digits each, so that they
// sort as texts and tell which entry was kept.
History historyOfDays(int count) {
    History history;
    for (int day = 0; day < count; ++day) {
        HistoryPeriod period;
        period.first = std::to_string(1000 + day);
        history.periods.push_back(period);
    }
    return history;
}

TEST(TrendPeriods, TheLastFiftyTwoOldestFirstOrAllOfAShorterHistory) {
    EXPECT_TRUE(trendPeriods(historyOfDays(0)).empty());
    const History few = historyOfDays(3);
    ASSERT_EQ(trendPeriods(few).size(), 3u);
    EXPECT_EQ(trendPeriods(few).front().first, "1000");

    // The span returned owns nothing, so the history is kept in a variable that outlives it.
    const History many = historyOfDays(60);
    const std::span<const HistoryPeriod> drawn = trendPeriods(many);
    ASSERT_EQ(drawn.size(), 52u);
    // 60 entries less the last 52 leaves 8 out, 1000 to 1007.
    EXPECT_EQ(drawn.front().first, "1008");
    EXPECT_EQ(drawn.back().first, "1059");
}

}  // namespace
}  // namespace calsum
