/*
 * Works out the callers of the downloads list in the order that sorting the written lines by block
 * would give. A caller whose heading reads as one opens a block; any other joins the block before
 * it, where its lines would stand in a file. The blocks are then sorted by heading and flattened.
 * The list points at the store's records, so they must outlive it.
 */
#include "order/downloads_list.h"

#include <algorithm>
#include <utility>

#include "order/record_sort.h"
#include "text/format.h"

namespace calsum {
namespace {

// A caller block runs from a heading to the next one; lines that stand before the first
// heading belong to no block and stay first.
struct CallerBlock {
    std::string heading;
    std::vector<const UserRecord*> callers;  // the heading's, then callers without a heading
};

}  // namespace

ListLineKind listLineKind(std::string_view line) {
    // An empty line counts as a heading here, which is why readsAsHeading tests for emptiness
    // first.
    if (!line.empty() && line[0] == '=')
        return ListLineKind::file;
    if (!line.empty() && line[0] == '*')
        return ListLineKind::end;
    return ListLineKind::heading;
}

std::string listHeading(const UserRecord& user) {
    if (user.downloadCount <= 0 || user.name.size() <= 1)
        return {};
    return formatText("%s downloaded %d files\n", user.name.c_str(), user.downloadCount);
}

namespace {

bool readsAsHeading(std::string_view heading) {
    return !heading.empty() && listLineKind(heading) == ListLineKind::heading;
}

}  // namespace

bool headingReadsAsHeading(const UserRecord& user) {
    return readsAsHeading(listHeading(user));
}

DownloadsList buildDownloadsList(const Store& store) {
    const int32_t users = static_cast<int32_t>(store.userTable.size());
    DownloadsList list;
    std::vector<CallerBlock> blocks;
    for (int32_t slot = 0; slot <= store.highestUser && slot < users; ++slot) {
        const UserRecord* user = store.userTable[static_cast<std::size_t>(slot)].get();
        if (std::string heading = listHeading(*user); readsAsHeading(heading))
            blocks.push_back({std::move(heading), {user}});
        else
            (blocks.empty() ? list.callers : blocks.back().callers).push_back(user);
    }
    // Stability keeps callers with equal headings in slot order, as the block sort of a file does.
    std::stable_sort(blocks.begin(), blocks.end(), [](const CallerBlock& a, const CallerBlock& b) {
        return compareNames(a.heading, b.heading) < 0;
    });
    for (const CallerBlock& block : blocks)
        list.callers.insert(list.callers.end(), block.callers.begin(), block.callers.end());
    return list;
}

}  // namespace calsum
