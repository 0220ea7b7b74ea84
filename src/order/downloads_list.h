#pragma once
// The downloads-by-user list, held in memory: the lines a list file would hold, in the
// order that sorting such a file by its caller blocks gives.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/store.h"

namespace calsum {

struct DownloadsList {
    // The callers whose lines the list holds, in list order. Records, not slots: the
    // caller table is sorted after the list is built and before it is written.
    std::vector<const UserRecord*> callers;
};

// Builds the list from the tables as the input phase left them (before any sort).
DownloadsList buildDownloadsList(const Store& store);
// A reader of the list tells its lines apart by the first byte alone.
enum class ListLineKind { heading, file, end };
ListLineKind listLineKind(std::string_view line);
// The caller's heading line ("%s downloaded %d files\n"), or empty when the list has none
// for the caller (no downloads, or a name of at most one character).
std::string listHeading(const UserRecord& user);
// Whether a reader takes the caller's heading for one: a heading whose name starts with
// '=' or '*' reads as a file or end line.
bool headingReadsAsHeading(const UserRecord& user);
// The names of the files listed under the caller, in the order of the caller's downloads:
// the first 200 downloads, names of at least two characters.
template <typename Visit>
void forEachListedFile(const Store& store, const UserRecord& user, Visit&& visit) {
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

namespace downloads_list_detail {

// A reader of the list file takes a longer line in pieces, each a line of its own.
constexpr std::size_t kListLineChars = 109;
constexpr std::size_t kFileNameWidth = 35;

template <typename Visit>
void visitInPieces(std::string& line, std::string& piece, Visit& visit) {
    if (line.size() <= kListLineChars) {
        visit(line);
        return;
    }
    for (std::size_t start = 0; start < line.size(); start += kListLineChars) {
        piece.assign(line, start, kListLineChars);
        visit(piece);
    }
}

}  // namespace downloads_list_detail

// Hands each line of the list to visit, as a reader of the list file would get it: in
// pieces of at most 109 characters, the last piece of a line ending in "\n". The piece
// may be changed by visit. Called once per line of the list: no std::function between.
template <typename Visit>
void forEachListLine(const Store& store, const DownloadsList& list, Visit&& visit) {
    using namespace downloads_list_detail;
    std::string line, piece;
    for (const UserRecord* user : list.callers) {
        std::string heading = listHeading(*user);
        const bool listed = !heading.empty();
        if (listed)
            visitInPieces(heading, piece, visit);
        forEachListedFile(store, *user, [&](const std::string& fileName) {
            // "=  %-35s\n"
            line.assign("=  ").append(fileName);
            if (fileName.size() < kFileNameWidth)
                line.append(kFileNameWidth - fileName.size(), ' ');
            line += '\n';
            visitInPieces(line, piece, visit);
        });
        if (listed) {
            piece.assign("*\n");
            visit(piece);
        }
    }
}

}  // namespace calsum
