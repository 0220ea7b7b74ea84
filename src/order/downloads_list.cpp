#include "order/downloads_list.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "order/record_sort.h"
#include "order/unique_name.h"
#include "platform/format.h"

namespace calsum {
namespace {

constexpr std::size_t kFileNameWidth = 35;

// The heading line of a caller, or empty when the caller gets none (no downloads, or a
// name of at most one character such as slot 0 before the first logon).
std::string headingOf(const UserRecord& user) {
    if (user.downloadCount <= 0 || user.name.size() <= 1)
        return {};
    return formatText("%s downloaded %d files\n", user.name.c_str(), user.downloadCount);
}

// A reader tells the kinds of lines apart by their first character only.
bool readsAsHeading(const std::string& heading) {
    return !heading.empty() && heading[0] != '=' && heading[0] != '*';
}

void writeCallerLines(Store& store, const UserRecord& user, const std::string& heading,
                      TextWriter& writer) {
    if (!heading.empty())
        writeText(writer, heading);
    const int32_t recorded = std::clamp(user.downloadCount, 0, kDownloadListSize);
    std::string line;
    for (int32_t entry = 0; entry < recorded; ++entry) {
        const int32_t slot = user.downloadList[static_cast<std::size_t>(entry)];
        if (slot < 0 || slot >= static_cast<int32_t>(store.transferTable.size()))
            continue;
        const std::string& fileName = transferAt(store, slot).fileName;
        if (fileName.size() <= 1)
            continue;
        // "=  %-35s\n"
        line.assign("=  ").append(fileName);
        if (fileName.size() < kFileNameWidth)
            line.append(kFileNameWidth - fileName.size(), ' ');
        line.push_back('\n');
        writeText(writer, line);
    }
    if (!heading.empty())
        writeText(writer, "*\n");
}

// A caller block runs from a heading to the next one; lines that stand before the first
// heading belong to no block and stay first.
struct CallerBlock {
    std::string heading;
    std::vector<int32_t> slots;  // the heading's caller, then callers without a heading
};

}  // namespace

RunEnd openDownloadsList(Store& store, DownloadsList& list) {
    if (createUniqueListFile(list.writer, list.name)) {
        list.created = true;
        return std::nullopt;
    }
    consoleWrite(store.console, "It is necessary to be able to open a temporary file\n");
    consoleWrite(store.console, "as part of this program's operation. This file cannot\n");
    consolePrint(store.console, "opened.\nTemporary file name:\n%s.\n\n", list.name.c_str());
    return kExitFile;
}

RunEnd buildDownloadsList(Store& store, DownloadsList& list) {
    // The list is written straight in the order that sorting the written file by its
    // heading lines would give (blocks kept whole, stable), so it is never read back.
    const int32_t users = static_cast<int32_t>(store.userTable.size());
    std::vector<int32_t> leading;
    std::vector<CallerBlock> blocks;
    for (int32_t slot = 0; slot <= store.highestUser && slot < users; ++slot) {
        std::string heading = headingOf(userAt(store, slot));
        if (readsAsHeading(heading))
            blocks.push_back({std::move(heading), {slot}});
        else
            (blocks.empty() ? leading : blocks.back().slots).push_back(slot);
    }
    std::stable_sort(blocks.begin(), blocks.end(), [](const CallerBlock& a, const CallerBlock& b) {
        return compareNames(a.heading, b.heading) < 0;
    });
    for (int32_t slot : leading) {
        const UserRecord& user = userAt(store, slot);
        writeCallerLines(store, user, headingOf(user), list.writer);
    }
    for (const CallerBlock& block : blocks) {
        for (int32_t slot : block.slots) {
            const UserRecord& user = userAt(store, slot);
            writeCallerLines(store, user, headingOf(user), list.writer);
        }
    }
    closeTextFile(list.writer);
    if (!openTextFile(list.reader, list.name)) {
        standardOutputPrint(store.console, "Can't open %s for reading.\n", list.name.c_str());
        return kExitFile;
    }
    return std::nullopt;
}

void removeDownloadsList(DownloadsList& list) {
    closeTextFile(list.writer);
    closeTextFile(list.reader);
    if (list.created)
        std::remove(list.name.c_str());
    list.created = false;
}

}  // namespace calsum
