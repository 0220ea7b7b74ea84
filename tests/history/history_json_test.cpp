// The history's document read into its model of periods.
#include "history/history_json.h"

#include <gtest/gtest.h>

#include <string>

namespace calsum {
namespace {

// An entry with what the outputs need; extra goes into "period", more at the entry's end.
std::string entryWith(const std::string& extra, const std::string& more = "") {
    return R"({"period": {"first": "2026-06-22", "last": "2026-06-28", "days": 7)" + extra +
           R"(}, "stoppedEarly": false, "totals": {"calls": 40, "newCalls": 3, "minutes": 410,)"
           R"( "utilisationPercent": null, "downloads": 12, "uploads": 2})" +
           more + "}";
}

std::string historyOf(const std::string& entries) {
    return R"({"schema": "calsum-history", "version": 1, "periods": [)" + entries + "]}";
}

TEST(HistoryJson, TheUnitItsDaysAndTheCallersAreReadWhenTheEntryHasThem) {
    History history;
    ASSERT_EQ(readHistory(historyOf(entryWith(R"(, "unit": "week", "calendarFirst": )"
                                              R"("2026-06-22", "calendarLast": "2026-06-28")",
                                              R"(, "callersListed": 17)")),
                          history),
              std::nullopt);
    ASSERT_EQ(history.periods.size(), 1u);
    const HistoryPeriod& period = history.periods[0];
    EXPECT_EQ(period.unit, "week");
    EXPECT_EQ(period.calendarFirst, "2026-06-22");
    EXPECT_EQ(period.calendarLast, "2026-06-28");
    EXPECT_EQ(period.callers, 17.0);
    EXPECT_EQ(period.calls, 40.0);
    EXPECT_EQ(period.utilisationPercent, std::nullopt);

    // An older entry has none of them.
    ASSERT_EQ(readHistory(historyOf(entryWith("")), history), std::nullopt);
    EXPECT_EQ(history.periods[0].unit, "");
    EXPECT_EQ(history.periods[0].calendarFirst, "");
    EXPECT_EQ(history.periods[0].calendarLast, "");
    EXPECT_EQ(history.periods[0].callers, std::nullopt);
}

TEST(HistoryJson, AUnitOrCallersThatCalSumWouldNotWriteMakeTheHistoryDamaged) {
    for (
        const auto& [extra, more] : std::initializer_list<std::pair<const char*, const char*>>{
            {R"(, "unit": "fortnight", "calendarFirst": "2026-06-22", "calendarLast": "2026-07-05")",
             ""},
            {R"(, "unit": "week")", ""},
            {R"(, "calendarFirst": "2026-06-22", "calendarLast": "2026-06-28")", ""},
            {R"(, "unit": "week", "calendarFirst": "2026-06-22", "calendarLast": "28 Jun")", ""},
            {R"(, "unit": 7, "calendarFirst": "2026-06-22", "calendarLast": "2026-06-28")", ""},
            {"", R"(, "callersListed": "17")"},
            {"", R"(, "callersListed": 1.5)"},
        }) {
        History history;
        EXPECT_EQ(readHistory(historyOf(entryWith(extra, more)), history),
                  "it is not a CalSum history")
            << extra << more;
        EXPECT_TRUE(history.periods.empty());
    }
}

}  // namespace
}  // namespace calsum
