#pragma once
// The report viewer: a report file shown on standard output as the board shows it.
#include <string>

#include "platform/console.h"

namespace calsum {

// Shows the named report ("-": standard input) on standard output, with colour or not.
// Gives 0, or 6 after the console's error text when the file cannot be read.
int viewReport(Console& console, const std::string& name, bool colour);

}  // namespace calsum
