#pragma once
// A report file as a terminal on the board shows it, in UTF-8.
#include <string>
#include <string_view>

namespace calsum {

// Line ends become "\n"; AVATAR colour changes become SGR foreground codes (colour on)
// or nothing; a form feed becomes a page line of its own; a follow-on reference becomes
// "[then shows: NAME]"; the display program's single control bytes and NUL are dropped;
// every other control byte and 0x7F shows as its code page 437 picture, bytes 0x80 to
// 0xFF as their code page 437 characters. An unfinished last line is ended, so the
// shell's prompt starts on a line of its own; with colour on the text ends in a reset.
std::string viewText(std::string_view reportBytes, bool colour);

}  // namespace calsum
