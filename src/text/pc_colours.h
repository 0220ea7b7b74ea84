#pragma once
// The 16 PC text colours on an ANSI terminal.
#include <string_view>

namespace calsum {

enum class PcColour {
    black,
    blue,
    green,
    cyan,
    red,
    magenta,
    brown,
    lightGrey,
    darkGrey,
    lightBlue,
    lightGreen,
    lightCyan,
    lightRed,
    lightMagenta,
    yellow,
    white
};

// SGR foreground codes, indexed by PC colour (0 black ... 7 light grey, 8 dark grey ...
// 15 white).
inline constexpr std::string_view kPcColourSequence[16] = {
    "\x1b[30m", "\x1b[34m", "\x1b[32m", "\x1b[36m", "\x1b[31m", "\x1b[35m", "\x1b[33m", "\x1b[37m",
    "\x1b[90m", "\x1b[94m", "\x1b[92m", "\x1b[96m", "\x1b[91m", "\x1b[95m", "\x1b[93m", "\x1b[97m"};

inline constexpr std::string_view kResetSequence = "\x1b[0m";

}  // namespace calsum
