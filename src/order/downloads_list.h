#pragma once
// The downloads-by-user list, held in memory: the lines a list file would hold, in the
// order that sorting such a file by its caller blocks gives.
#include <cstdint>
#include <functional>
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
// Hands each line of the list to visit, as a reader of the list file would get it: in
// pieces of at most 109 characters, the last piece of a line ending in "\n". The piece
// may be changed by visit.
void forEachListLine(const Store& store, const DownloadsList& list,
                     const std::function<void(std::string&)>& visit);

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
void forEachListedFile(const Store& store, const UserRecord& user,
                       const std::function<void(const std::string&)>& visit);

}  // namespace calsum
