// The busiest of a period: more first, ties by name as the reports order names, hours by
// the earlier, ten at most.
#include "history/top_lists.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "figures/week_figures.h"
#include "support/test_support.h"

namespace calsum {
namespace {

TEST(TopLists, MostFirstTiesByNameTenAtMost) {
    const std::unique_ptr<Store> store = test::makeStore();
    const std::vector<std::pair<std::string, int32_t>> callers = {
        {"Cy Dunn", 30}, {"Ann Lee", 30}, {"Bob Ray", 50}, {"Al Ek", 5}, {"B", 5}, {"C", 5},
        {"D", 5},        {"E", 5},        {"F", 5},        {"G", 5},     {"H", 5}, {"I", 1}};
    // Slot 0 stays unnamed, as it does after a log that does not open with a logon.
    int32_t slot = 1;
    for (const auto& [name, minutes] : callers) {
        UserRecord& caller = userAt(*store, slot++);
        caller.name = name;
        caller.minutesThisReport = minutes;
        caller.callsThisReport = 1;
    }
    // With 90 minutes this slot would lead the list if it were not left out for its missing name.
    userAt(*store, slot).minutesThisReport = 90;  // a call without a name is not listed
    store->highestUser = slot;
    slot = 1;
    for (const auto& [name, count] : std::vector<std::pair<std::string, int32_t>>{
             {"ZIP.ZIP", 2}, {"ARC.ARC", 2}, {"UP.ZIP", 9}, {"ONE.ZIP", 7}}) {
        TransferRecord& file = transferAt(*store, slot++);
        file.fileName = name;
        // The upload has the highest count, so it would come first if the downloads did not go by
        // kind.
        file.kind = name == "UP.ZIP" ? 'U' : 'D';
        file.transferCount = count;
    }
    // Here slot is one past the last file, while for the callers above the slot itself was filled
    // and had to be within the range.
    store->highestTransfer = slot - 1;
    WeekFigures figures = computeWeekFigures(*store, readClock());
    // The hours are set by hand after the computation, so that the store's contents have no part
    // in their order.
    figures.hours.minutes = {};
    figures.hours.minutes[3] = 40;
    figures.hours.minutes[20] = 90;
    figures.hours.minutes[1] = 40;
    const TopLists top = topLists(*store, figures);
    std::vector<std::string> names;
    for (const TopCaller& caller : top.callers) names.push_back(caller.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Bob Ray", "Ann Lee", "Cy Dunn", "Al Ek", "B", "C",
                                               "D", "E", "F", "G"}));
    ASSERT_EQ(top.downloads.size(), 3u);
    EXPECT_EQ(top.downloads[0].name, "ONE.ZIP");
    EXPECT_EQ(top.downloads[1].name, "ARC.ARC");
    ASSERT_EQ(top.hours.size(), 10u);
    // 90 minutes come first; hours 1 and 3 tie at 40 and go by the earlier.
    EXPECT_EQ(top.hours[0].hour, 20);
    EXPECT_EQ(top.hours[1].hour, 1);
    EXPECT_EQ(top.hours[2].hour, 3);
    EXPECT_EQ(top.hours[3].hour, 0);  // then the hours without minutes, earliest first
}

}  // namespace
}  // namespace calsum
