#pragma once
// The operating system's side of the console: how bytes reach it, and how colours, the
// clear screen and the end of the run show there.
#include <string_view>

#include "platform/console.h"
#include "text/pc_colours.h"

namespace calsum {

inline constexpr std::string_view kClearScreen = "\x1b[2J\x1b[H";

// Writes all of the text to descriptor 1 or 2; false with the error when a write fails.
bool writeConsoleBytes(int fd, std::string_view text, int& error);
// Closes descriptor 1 or 2; false with the error the system gives.
bool closeConsoleChannel(int fd, int& error);
// The colour (0 to 15) from here on: a sequence in the text, or the console's own setting.
void showColour(Console& console, int pcColour);
void showClearScreen(Console& console);

}  // namespace calsum
