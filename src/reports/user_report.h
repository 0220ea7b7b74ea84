#pragma once
#include "core/store.h"
#include "order/downloads_list.h"
#include "platform/text_file.h"

namespace calsum {

// Writes the whole user report; closes and removes the downloads list at its end.
void writeUserReport(Store& store, TextWriter& report, DownloadsList& list);

}  // namespace calsum
