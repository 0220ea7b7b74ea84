#pragma once
// The downloads-by-user list, held in memory: the lines a list file would hold, in the
// order that sorting such a file by its caller blocks gives.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/store.h"

namespace calsum {

struct DownloadsList {
    // The callers whose lines the list holds, in list order (slots of the unsorted table).
    std::vector<int32_t> callers;
};

// Builds the list from the tables as the input phase left them (before any sort).
DownloadsList buildDownloadsList(Store& store);
// Hands each line of the list to visit, as a reader of the list file would get it: in
// pieces of at most 109 characters, the last piece of a line ending in "\n". The piece
// may be changed by visit.
void forEachListLine(Store& store, const DownloadsList& list,
                     const std::function<void(std::string&)>& visit);

}  // namespace calsum
