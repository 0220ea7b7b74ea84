/*
 * Condenses a StatisticsModel into short lists, copying the fields each list needs and then
 * sorting and cutting the copy, so the model keeps its own order.
 */
#include "export/top_lists.h"

#include <algorithm>

#include "order/record_sort.h"

namespace calsum {
namespace {

// The first kTopListLength of items, the larger counts first and ties by name.
template <typename Item, typename Count>
std::vector<Item> topByCount(std::vector<Item> items, Count count) {
    std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        if (count(a) != count(b))
            return count(a) > count(b);
        return compareNames(a.name, b.name) < 0;
    });
    // A shorter list stays as it is; resizing it would append blank rows.
    if (items.size() > kTopListLength)
        items.resize(kTopListLength);
    return items;
}

}  // namespace

TopLists topLists(const StatisticsModel& model) {
    TopLists lists;
    std::vector<TopCaller> callers;
    for (const CallerFigures& caller : model.callers)
        callers.push_back({caller.name, caller.minutes, caller.calls});
    lists.callers = topByCount(std::move(callers), [](const TopCaller& c) { return c.minutes; });
    std::vector<TopFile> files;
    for (const FileFigures& file : model.downloadedFiles)
        files.push_back({file.name, file.transfers});
    lists.downloads = topByCount(std::move(files), [](const TopFile& f) { return f.count; });
    for (std::size_t hour = 0; hour < model.hours.minutes.size(); ++hour)
        lists.hours.push_back({static_cast<int32_t>(hour), model.hours.minutes[hour]});
    // The hours were added in rising order and the sort is stable, so of two hours with equal
    // minutes the earlier stays ahead.
    std::stable_sort(lists.hours.begin(), lists.hours.end(),
                     [](const TopHour& a, const TopHour& b) { return a.minutes > b.minutes; });
    // Cuts without a size check, as the hour table is longer than the list.
    lists.hours.resize(kTopListLength);
    return lists;
}

}  // namespace calsum
