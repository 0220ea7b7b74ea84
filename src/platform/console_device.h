#pragma once
// The operating system's side of the console: how bytes reach it, and how colours, the
// clear screen and the end of the run show there.
#include <string_view>

#include "platform/console.h"

namespace calsum {

// ANSI SGR foreground codes for the 16 PC text colours.
inline constexpr std::string_view kColourSequence[16] = {
    "\x1b[30m", "\x1b[34m", "\x1b[32m", "\x1b[36m", "\x1b[31m", "\x1b[35m", "\x1b[33m", "\x1b[37m",
    "\x1b[90m", "\x1b[94m", "\x1b[92m", "\x1b[96m", "\x1b[91m", "\x1b[95m", "\x1b[93m", "\x1b[97m"};
inline constexpr std::string_view kColourReset = "\x1b[0m";
inline constexpr std::string_view kClearScreen = "\x1b[2J\x1b[H";

// Writes all of the text to descriptor 1 or 2; the results are not examined.
void writeConsoleBytes(int fd, std::string_view text);
// The colour (0 to 15) from here on: a sequence in the text, or the console's own setting.
void showColour(Console& console, int pcColour);
void showClearScreen(Console& console);

}  // namespace calsum
