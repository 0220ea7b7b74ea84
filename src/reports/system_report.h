#pragma once
#include "core/store.h"
#include "text/text_file.h"

namespace calsum {

// Writes the whole system report (usage statistics, then the file tables).
void writeSystemReport(Store& store, TextWriter& report);

}  // namespace calsum
