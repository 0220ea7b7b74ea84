#pragma once
#include "core/store.h"
#include "figures/week_figures.h"
#include "platform/console.h"
#include "text/text_file.h"

namespace calsum {

// Writes the whole user report, with its progress marks on the console.
void writeUserReport(const Store& store, const WeekFigures& figures, Console& console,
                     TextWriter& report);

}  // namespace calsum
