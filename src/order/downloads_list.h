#pragma once
// The temporary downloads-by-user list.
#include <string>

#include "core/run_end.h"
#include "core/store.h"
#include "platform/text_file.h"

namespace calsum {

struct DownloadsList {
    std::string name;  // DLTMPAA.AAA, DLTMPAA.AAB, ...
    bool created = false;
    TextWriter writer;
    TextReader reader;
};

// Makes the unique name and creates the file exclusively; status 6 on failure.
RunEnd openDownloadsList(Store& store, DownloadsList& list);
// Writes the list, orders its caller blocks, reopens it for reading; status 6 on failure.
RunEnd buildDownloadsList(Store& store, DownloadsList& list);
// Closes and removes the file, if it was created; failures go unnoticed.
void removeDownloadsList(DownloadsList& list);

}  // namespace calsum
