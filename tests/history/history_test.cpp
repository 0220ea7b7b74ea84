// One period, one entry: which entries a run's period replaces, and where it goes.
#include "history/history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calsum {
namespace {

HistoryPeriod period(const char* first, const char* unit = "", const char* calendarFirst = "",
                     const char* entry = "") {
    HistoryPeriod made;
    made.first = first;
    made.unit = unit;
    made.calendarFirst = calendarFirst;
    made.entry = entry;
    return made;
}

TEST(History, AWeekOrMonthReplacesOnlyTheEntryOfItsUnitAndCalendarFirstDay) {
    struct Case {
        std::vector<HistoryPeriod> before;
        HistoryPeriod added;
        std::vector<std::string> after;  // the entries' texts, in order
    } cases[] = {
        // A rerun of the week, or the Monday run after a look that began later in the week.
        {{period("2026-11-03", "week", "2026-11-02", "look")},
         period("2026-11-02", "week", "2026-11-02", "run"),
         {"run"}},
        // Another unit, or no unit, is another period, whatever its dates.
        {{period("2026-11-02", "", "", "days"), period("2026-11-02", "month", "2026-11-01", "nov")},
         period("2026-11-02", "week", "2026-11-02", "week"),
         {"days", "nov", "week"}},
        {{period("2026-11-02", "week", "2026-11-02", "week")},
         period("2026-11-02", "", "", "days"),
         {"week", "days"}},
        // Without a unit, the same first date is the same period.
        {{period("2026-10-26", "", "", "a"), period("2026-11-02", "", "", "b")},
         period("2026-11-02", "", "", "c"),
         {"a", "c"}},
        // In date order.
        {{period("2026-10-26", "week", "2026-10-26", "a"),
          period("2026-11-09", "week", "2026-11-09", "c")},
         period("2026-11-02", "week", "2026-11-02", "b"),
         {"a", "b", "c"}},
    };
    for (Case& c : cases) {
        History history{c.before};
        addPeriod(history, c.added);
        std::vector<std::string> texts;
        for (const HistoryPeriod& kept : history.periods) texts.push_back(kept.entry);
        EXPECT_EQ(texts, c.after) << c.added.entry;
    }
}

}  // namespace
}  // namespace calsum
