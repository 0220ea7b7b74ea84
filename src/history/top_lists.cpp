/*
 * Ranks callers, downloaded files and hours for one period. Callers and files are gathered from
 * the store through the slot orders in the figures, then sorted and cut by one shared helper;
 * hours come straight from the figures and are sorted here.
 */
#include "history/top_lists.h"

#include <algorithm>

#include "figures/formulas.h"
#include "order/record_sort.h"

namespace calsum {
namespace {

// The first kTopListLength of items, the larger counts first and ties by name.
template <typename Item, typename Count>
std::vector<Item> topByCount(std::vector<Item> items, Count count) {
    // Counts decide first, so names are compared only on a tie; items equal in both keep the order
    // they came in.
    std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        if (count(a) != count(b))
            return count(a) > count(b);
        return compareNames(a.name, b.name) < 0;
    });
    // A shorter list stays as it is, without padding.
    if (items.size() > kTopListLength)
        items.resize(kTopListLength);
    return items;
}

}  // namespace

TopLists topLists(const Store& store, const WeekFigures& figures) {
    TopLists lists;
    std::vector<TopCaller> callers;
    for (std::size_t slot : figures.callerOrder) {
        const UserRecord& user = *store.userTable[slot];
        if (classifyCallerSlot(user) == CallerSlot::listed)
            callers.push_back({user.name, user.minutesThisReport, user.callsThisReport});
    }
    lists.callers = topByCount(std::move(callers), [](const TopCaller& c) { return c.minutes; });
    std::vector<TopFile> files;
    for (std::size_t slot : figures.fileOrder) {
        const TransferRecord& file = *store.transferTable[slot];
        if (file.kind == 'D')
            files.push_back({file.fileName, file.transferCount});
    }
    lists.downloads = topByCount(std::move(files), [](const TopFile& f) { return f.count; });
    for (std::size_t hour = 0; hour < figures.hours.minutes.size(); ++hour)
        lists.hours.push_back({static_cast<int32_t>(hour), figures.hours.minutes[hour]});
    // The hours were added in ascending order and the sort is stable, so with 60 minutes each,
    // hour 9 stays ahead of hour 14.
    std::stable_sort(lists.hours.begin(), lists.hours.end(),
                     [](const TopHour& a, const TopHour& b) { return a.minutes > b.minutes; });
    lists.hours.resize(kTopListLength);
    return lists;
}

}  // namespace calsum
