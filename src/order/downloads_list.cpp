#include "order/downloads_list.h"

#include <algorithm>
#include <cstdio>

#include "order/block_sort.h"
#include "order/unique_name.h"

namespace calsum {
namespace {

void writeCallerBlock(Store& store, const UserRecord& user, TextWriter& writer) {
    // A caller without a usable name (slot 0 before the first logon) gets no heading; its
    // files stand alone.
    const bool heading = user.downloadCount > 0 && user.name.size() > 1;
    if (heading)
        writeFormat(writer, "%s downloaded %d files\n", user.name.c_str(), user.downloadCount);
    const int32_t recorded = std::clamp(user.downloadCount, 0, kDownloadListSize);
    for (int32_t entry = 0; entry < recorded; ++entry) {
        const int32_t slot = user.downloadList[static_cast<std::size_t>(entry)];
        if (slot < 0 || slot >= static_cast<int32_t>(store.transferTable.size()))
            continue;
        const std::string& fileName = transferAt(store, slot).fileName;
        if (fileName.size() > 1)
            writeFormat(writer, "=  %-35s\n", fileName.c_str());
    }
    if (heading)
        writeText(writer, "*\n");
}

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
    const int32_t users = static_cast<int32_t>(store.userTable.size());
    for (int32_t slot = 0; slot <= store.highestUser && slot < users; ++slot)
        writeCallerBlock(store, userAt(store, slot), list.writer);
    closeTextFile(list.writer);
    sortDownloadsFile(list.name);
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
