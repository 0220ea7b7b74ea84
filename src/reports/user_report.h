#pragma once
#include "core/store.h"
#include "order/downloads_list.h"
#include "text/text_file.h"

namespace calsum {

// Writes the whole user report.
void writeUserReport(Store& store, TextWriter& report, const DownloadsList& list);

}  // namespace calsum
