// Which periods of the history share a day with another.
#include "history/overlap_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace calsum {
namespace {

// Makes a date of a day number with every month taken as 28 days long, so the result is a real
// date: 0 is 2026-01-01, 27 is 2026-01-28 and 28 is 2026-02-01. The padding with zeros keeps text
// order and day order the same.
std::string dayText(int day) {
    char text[32];
    std::snprintf(text, sizeof text, "2026-%02d-%02d", 1 + day / 28, 1 + day % 28);
    return text;
}

History historyOf(const std::vector<std::pair<int, int>>& periods) {
    History history;
    for (const auto& [first, last] : periods) {
        HistoryPeriod period;
        period.first = dayText(first);
        period.last = dayText(last);
        history.periods.push_back(period);
    }
    return history;
}

TEST(OverlapMarks, PeriodsThatShareADayAreMarkedThoseThatOnlyTouchAreNot) {
    EXPECT_EQ(overlapMarks(historyOf({})), std::vector<bool>());
    // First and last days both belong to a period, so one ending on day 6 and one starting on day
    // 7 share nothing.
    EXPECT_EQ(overlapMarks(historyOf({{0, 6}, {7, 13}, {14, 20}})),
              std::vector<bool>({false, false, false}));
    // Day 6 is the last day of the first period and the first of the second, which marks both.
    EXPECT_EQ(overlapMarks(historyOf({{0, 6}, {6, 12}, {13, 19}})),
              std::vector<bool>({true, true, false}));
    // A long period reaches past the next one to a third.
    EXPECT_EQ(overlapMarks(historyOf({{0, 30}, {7, 8}, {20, 21}, {31, 40}})),
              std::vector<bool>({true, true, true, false}));
}

TEST(OverlapMarks, AgreeWithEveryPairComparedOnRandomPeriods) {
    // The fixed seed gives the same periods on each run, so a round named in a failure can be run
    // again.
    std::mt19937 random(30);
    for (int round = 0; round < 300; ++round) {
        // Distinct first days in order, as the history holds them; lengths of 1 to 40 days.
        const int count = std::uniform_int_distribution<int>(0, 40)(random);
        // The set drops repeated first days and keeps them in order; 251 possible days are plenty
        // for the 40 at most asked for.
        std::set<int> firsts;
        while (static_cast<int>(firsts.size()) < count)
            firsts.insert(std::uniform_int_distribution<int>(0, 250)(random));
        std::vector<std::pair<int, int>> periods;
        for (const int first : firsts)
            periods.emplace_back(first, first + std::uniform_int_distribution<int>(0, 39)(random));
        const History history = historyOf(periods);
        // Two periods share a day exactly when each starts no later than the other ends. The loops
        // meet a pair in both orders, so marking a alone is enough.
        std::vector<bool> reference(periods.size(), false);
        for (std::size_t a = 0; a < periods.size(); ++a)
            for (std::size_t b = 0; b < periods.size(); ++b)
                if (a != b && periods[b].first <= periods[a].second &&
                    periods[a].first <= periods[b].second)
                    reference[a] = true;
        ASSERT_EQ(overlapMarks(history), reference) << "round " << round;
    }
}

}  // namespace
}  // namespace calsum
