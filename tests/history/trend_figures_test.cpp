// The trends of the history's periods: which are drawn, their labels, the changes on
// earlier periods and the table's bars.
#include "history/trend_figures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calsum {
namespace {

using Labels = std::vector<std::string>;

// A full week, whose own dates and calendar dates agree. The number of callers and the utilisation
// are not set, which the comparisons below rely on as figures an earlier entry lacks.
HistoryPeriod weekOf(const std::string& monday, const std::string& sunday, double calls) {
    HistoryPeriod period;
    period.first = monday;
    period.last = sunday;
    period.days = 7;
    period.unit = "week";
    period.calendarFirst = monday;
    period.calendarLast = sunday;
    period.calls = calls;
    return period;
}

// Takes the week's fields and changes the unit, so the calendar dates are the month's. The 30 days
// are fixed whatever the dates say; a test that checks figures per day sets them itself.
HistoryPeriod monthOf(const std::string& first, const std::string& last, double calls) {
    HistoryPeriod period = weekOf(first, last, calls);
    period.unit = "month";
    period.days = 30;
    return period;
}

// A period that is neither a week nor a month has no unit and no calendar dates. Its days stay at
// the 7 from weekOf, even where a test gives it a single date.
HistoryPeriod otherOf(const std::string& first, const std::string& last, double calls) {
    HistoryPeriod period = weekOf(first, last, calls);
    period.unit.clear();
    period.calendarFirst.clear();
    period.calendarLast.clear();
    return period;
}

Labels labelsOf(const std::vector<TrendPeriod>& periods) {
    Labels labels;
    for (const TrendPeriod& period : periods) labels.push_back(period.label);
    return labels;
}

TEST(TrendFigures, WeeksAreDrawnWithWeeksAndComparedWithTheWeekAndFourWeeksBefore) {
    History history;
    // Weeks from 5 Oct 2026 to 9 Nov 2026, without 2 Nov; a month and a week of another
    // kind between them, which the weeks' trends leave out.
    for (const auto& [monday, sunday, calls] :
         std::vector<std::tuple<const char*, const char*, double>>{
             {"2026-10-05", "2026-10-11", 80},
             {"2026-10-12", "2026-10-18", 0},
             {"2026-10-19", "2026-10-25", 50},
             {"2026-10-26", "2026-11-01", 40}})
        history.periods.push_back(weekOf(monday, sunday, calls));
    history.periods.push_back(monthOf("2026-10-01", "2026-10-31", 900));
    history.periods.push_back(otherOf("2026-10-27", "2026-11-02", 45));
    HistoryPeriod current = weekOf("2026-11-09", "2026-11-15", 60);
    // Only the first date moves; calendarFirst stays 9 Nov. The label "9 Nov" and the match with
    // 12 Oct, 28 days before the Monday, therefore have to come from the calendar date.
    current.first = "2026-11-10";  // the log began on the Tuesday
    current.callers = 12;
    current.utilisationPercent = 10.5;
    history.periods.push_back(current);
    // The month and the other period were added behind later weeks, so the entries are put in date
    // order before use.
    std::sort(history.periods.begin(), history.periods.end(), byFirstDate);

    const TrendFigures trends = computeTrendFigures(history, current, {});
    EXPECT_EQ(trends.unit, TrendUnit::week);
    EXPECT_EQ(labelsOf(trends.drawn), (Labels{"5 Oct", "12 Oct", "19 Oct", "26 Oct", "9 Nov"}));
    EXPECT_TRUE(trends.drawn.back().current);
    EXPECT_FALSE(trends.drawn.front().current);
    ASSERT_NE(trends.current, nullptr);
    // The entry keeps its real first date, although its label shows the Monday.
    EXPECT_EQ(trends.current->first, "2026-11-10");
    EXPECT_EQ(trends.drawn[3].title, "26 Oct to 1 Nov 2026");
    EXPECT_EQ(trends.drawn[3].span, "26 Oct-01 Nov");
    // 2 Nov is not in the history; 12 Oct, four weeks before, had no calls.
    ASSERT_EQ(trends.comparisons.size(), 1u);
    EXPECT_EQ(trends.comparisons[0].against, "four weeks before");
    ASSERT_TRUE(trends.comparisons[0].calls);
    // 60 calls against 0 is a difference of 60, but a percentage of zero does not exist, so
    // percent stays empty.
    EXPECT_EQ(trends.comparisons[0].calls->difference, 60);
    EXPECT_FALSE(trends.comparisons[0].calls->percent);
    EXPECT_FALSE(trends.comparisons[0].callers);      // the earlier entry lacks it
    EXPECT_FALSE(trends.comparisons[0].utilisation);  // likewise

    // With the week of 2 Nov: a quarter more calls than its 48.
    history.periods.push_back(weekOf("2026-11-02", "2026-11-08", 48));
    std::sort(history.periods.begin(), history.periods.end(), byFirstDate);
    const TrendFigures more = computeTrendFigures(history, current, {});
    ASSERT_EQ(more.comparisons.size(), 2u);
    EXPECT_EQ(more.comparisons[0].against, "the week before");
    // 60 against 48 is 12 more, and 12 / 48 is 25%.
    EXPECT_DOUBLE_EQ(*more.comparisons[0].calls->percent, 25);
    // The history now has eight entries; the month and the period without a unit are not counted
    // among the weeks held.
    EXPECT_EQ(more.held, 6u);
    EXPECT_EQ(more.since, "5 Oct 2026");
}

TEST(TrendFigures, MonthsAgainstTheMonthBeforeAndTheSameMonthAYearBefore) {
    History history;
    history.periods = {monthOf("2025-01-01", "2025-01-31", 200),
                       monthOf("2025-12-01", "2025-12-31", 150),
                       monthOf("2026-01-01", "2026-01-31", 100)};
    history.periods[0].downloads = 62;  // 2 a day over 31 days
    history.periods[2].downloads = 31;  // 1 a day
    // Replaces the 30 days from monthOf, so that 62 and 31 downloads come to exactly 2 and 1 a
    // day.
    history.periods[0].days = history.periods[2].days = 31;
    const TrendFigures trends = computeTrendFigures(history, history.periods[2], {});
    EXPECT_EQ(labelsOf(trends.drawn), (Labels{"Jan 2025", "Dec 2025", "Jan 2026"}));
    EXPECT_EQ(trends.drawn[0].span, "Jan 2025");
    ASSERT_EQ(trends.comparisons.size(), 2u);
    EXPECT_EQ(trends.comparisons[0].against, "the month before");
    // From 150 calls to 100 is 50 fewer, a third of the 150.
    EXPECT_DOUBLE_EQ(*trends.comparisons[0].calls->percent, -100.0 / 3);
    EXPECT_EQ(trends.comparisons[1].against, "the same month a year before");
    // The year before had 200 calls, so 100 is half of them; December, though nearer, is not what
    // this one compares with.
    EXPECT_DOUBLE_EQ(*trends.comparisons[1].calls->percent, -50);
    EXPECT_DOUBLE_EQ(*trends.comparisons[1].downloadsPerDay->percent, -50);
    EXPECT_EQ(trends.since, "Jan 2025");
    EXPECT_STREQ(unitName(trends.unit, true), "months");
}

TEST(TrendFigures, OtherPeriodsAgainstTheOneBeforeAndTheLastFiftyTwoDrawn) {
    History history;
    for (int day = 1; day <= 60; ++day) {
        // Day 31 is 31 Jan, day 59 is 28 Feb and day 60 is 1 Mar, as 2025 is no leap year.
        const int month = day <= 31 ? 1 : day <= 59 ? 2 : 3;
        const int ofMonth = month == 1 ? day : month == 2 ? day - 31 : day - 59;
        // Adding 100 and dropping the first digit pads the day to two digits: 9 becomes 109, then
        // "09".
        const std::string date =
            "2025-0" + std::to_string(month) + "-" + std::to_string(100 + ofMonth).substr(1);
        // The calls equal the day's number, which makes the expected change easy to work out.
        history.periods.push_back(otherOf(date, date, day));
    }
    // A week later than the current period: it must not be drawn or counted with the periods that
    // have no unit.
    history.periods.push_back(weekOf("2025-03-03", "2025-03-09", 500));
    const HistoryPeriod current = history.periods[59];  // 1 Mar 2025, a day
    const TrendFigures trends = computeTrendFigures(history, current, {});
    ASSERT_EQ(trends.drawn.size(), kTrendPeriods);
    // Of 60 periods the first 8 are dropped, so the drawing starts at day 9.
    EXPECT_EQ(trends.drawn.front().label, "9 Jan");
    EXPECT_EQ(trends.drawn.back().label, "1 Mar");
    EXPECT_EQ(trends.drawn.back().title, "1 Mar to 1 Mar 2025");
    ASSERT_EQ(trends.comparisons.size(), 1u);
    EXPECT_EQ(trends.comparisons[0].against, "the period before");
    // Day 60 has 60 calls and the day before 59: one more, or 100 / 59 percent.
    EXPECT_DOUBLE_EQ(*trends.comparisons[0].calls->percent, 100.0 / 59);
    // The number held and the date since which they run cover the undrawn periods too.
    EXPECT_EQ(trends.held, 60u);
    EXPECT_EQ(trends.since, "1 Jan 2025");
}

TEST(TrendFigures, TheTableHoldsTheLastThirteenNewestFirstWithBarsOfTheLargest) {
    History history;
    // Oldest first, one day each. With 200 filling 20 cells a cell stands for 10 calls, so 90
    // gives 9 cells; the 5 at the far end of the table gives one.
    const double calls[] = {999, 5, 0, 1, 10, 20, 30, 40, 50, 60, 70, 80, 90, 200};
    int day = 1;
    for (double count : calls) {
        const std::string date = "2025-01-" + std::to_string(100 + day++).substr(1);
        history.periods.push_back(otherOf(date, date, count));
    }
    const TrendFigures trends = computeTrendFigures(history, history.periods.back(), {});
    ASSERT_EQ(trends.table.size(), kTableRows);
    std::vector<int> cells;
    for (const TrendRow& row : trends.table) cells.push_back(row.barCells);
    // 999 is the fourteenth back, out of the table: 200 is the largest and fills 20 cells;
    // 1 call still shows one, none shows none.
    EXPECT_EQ(cells, (std::vector<int>{20, 9, 8, 7, 6, 5, 4, 3, 2, 1, 1, 0, 1}));
    EXPECT_TRUE(trends.table.front().period.current);
    // A period of one day still shows both its ends.
    EXPECT_EQ(trends.table.front().period.span, "14 Jan-14 Jan");
}

TEST(TrendFigures, WithoutThisRunsPeriodNothingIsCurrentOrCompared) {
    History history;
    history.periods = {otherOf("2025-01-01", "2025-01-07", 10)};
    // With no period of this run the trends are still drawn from the history, but there is nothing
    // to compare, and the pointer to the current period is null.
    const TrendFigures trends = computeTrendFigures(history, std::nullopt, {});
    EXPECT_EQ(trends.current, nullptr);
    ASSERT_EQ(trends.drawn.size(), 1u);
    EXPECT_FALSE(trends.drawn[0].current);
    EXPECT_TRUE(trends.comparisons.empty());
    EXPECT_TRUE(computeTrendFigures({}, std::nullopt, {}).drawn.empty());
}

}  // namespace
}  // namespace calsum
