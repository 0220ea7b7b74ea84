#include "order/downloads_list.h"

#include <algorithm>

#include "order/record_sort.h"
#include "text/format.h"

namespace calsum {
namespace {

constexpr std::size_t kFileNameWidth = 35;
// A reader of the list file takes a longer line in pieces, each a line of its own.
constexpr std::size_t kListLineChars = 109;

void visitInPieces(const std::string& line, std::string& piece,
                   const std::function<void(std::string&)>& visit) {
    for (std::size_t start = 0; start < line.size(); start += kListLineChars) {
        piece.assign(line, start, kListLineChars);
        visit(piece);
    }
}

void visitCallerLines(const Store& store, const UserRecord& user,
                      const std::function<void(std::string&)>& visit) {
    const std::string heading = listHeading(user);
    std::string line, piece;
    if (!heading.empty())
        visitInPieces(heading, piece, visit);
    forEachListedFile(store, user, [&](const std::string& fileName) {
        // "=  %-35s\n"
        line.assign("=  ").append(fileName);
        if (fileName.size() < kFileNameWidth)
            line.append(kFileNameWidth - fileName.size(), ' ');
        line.push_back('\n');
        visitInPieces(line, piece, visit);
    });
    if (!heading.empty()) {
        piece.assign("*\n");
        visit(piece);
    }
}

// A caller block runs from a heading to the next one; lines that stand before the first
// heading belong to no block and stay first.
struct CallerBlock {
    std::string heading;
    std::vector<const UserRecord*> callers;  // the heading's, then callers without a heading
};

}  // namespace

ListLineKind listLineKind(std::string_view line) {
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

bool headingReadsAsHeading(const UserRecord& user) {
    const std::string heading = listHeading(user);
    return !heading.empty() && listLineKind(heading) == ListLineKind::heading;
}

void forEachListedFile(const Store& store, const UserRecord& user,
                       const std::function<void(const std::string&)>& visit) {
    const int32_t recorded = std::clamp(user.downloadCount, 0, kDownloadListSize);
    for (int32_t entry = 0; entry < recorded; ++entry) {
        const int32_t slot = user.downloadList[static_cast<std::size_t>(entry)];
        if (slot < 0 || slot >= static_cast<int32_t>(store.transferTable.size()))
            continue;
        const std::string& fileName = store.transferTable[static_cast<std::size_t>(slot)]->fileName;
        if (fileName.size() > 1)
            visit(fileName);
    }
}

DownloadsList buildDownloadsList(const Store& store) {
    const int32_t users = static_cast<int32_t>(store.userTable.size());
    DownloadsList list;
    std::vector<CallerBlock> blocks;
    for (int32_t slot = 0; slot <= store.highestUser && slot < users; ++slot) {
        const UserRecord* user = store.userTable[static_cast<std::size_t>(slot)].get();
        if (headingReadsAsHeading(*user))
            blocks.push_back({listHeading(*user), {user}});
        else
            (blocks.empty() ? list.callers : blocks.back().callers).push_back(user);
    }
    std::stable_sort(blocks.begin(), blocks.end(), [](const CallerBlock& a, const CallerBlock& b) {
        return compareNames(a.heading, b.heading) < 0;
    });
    for (const CallerBlock& block : blocks)
        list.callers.insert(list.callers.end(), block.callers.begin(), block.callers.end());
    return list;
}

void forEachListLine(const Store& store, const DownloadsList& list,
                     const std::function<void(std::string&)>& visit) {
    for (const UserRecord* user : list.callers) visitCallerLines(store, *user, visit);
}

}  // namespace calsum
