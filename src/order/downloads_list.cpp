#include "order/downloads_list.h"
#include <cstdio>
namespace calsum {
// Placeholder until the downloads list lands.
RunEnd openDownloadsList(Store&, DownloadsList& list) {
    list.name = "DLTMPAA.AAA";
    if (!createTextFileExclusive(list.writer, list.name)) return kExitFile;
    list.created = true;
    return std::nullopt;
}
RunEnd buildDownloadsList(Store&, DownloadsList& list) {
    closeTextFile(list.writer);
    if (!openTextFile(list.reader, list.name)) return kExitFile;
    return std::nullopt;
}
void removeDownloadsList(DownloadsList& list) {
    closeTextFile(list.writer);
    closeTextFile(list.reader);
    if (list.created) std::remove(list.name.c_str());
    list.created = false;
}
}  // namespace calsum
