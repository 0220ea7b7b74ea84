#pragma once
// A report file as a terminal on the board shows it, in UTF-8, translated as it is read.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace calsum {

// Line ends become "\n"; AVATAR colour changes become SGR foreground codes (colour on)
// or nothing; a form feed becomes a page line of its own; a follow-on reference becomes
// "[then shows: NAME]"; the display program's single control bytes and NUL are dropped;
// every other control byte and 0x7F shows as its code page 437 picture, bytes 0x80 to
// 0xFF as their code page 437 characters. An unfinished last line is ended, so the
// shell's prompt starts on a line of its own; with colour on the text ends in a reset.
struct ViewStream {
    bool colour = false;
    std::function<void(std::string_view)> sink;  // takes the text a piece at a time
    std::string text;                            // shown, not yet handed to the sink
    bool lineOpen = false;                       // something was shown since the last line end
    std::string held;  // the last bytes of a block, when what they mean depends on the next
    // Inside a follow-on reference: its letter, whether its name has begun to show, and
    // the blanks and the CR after the name shown so far, which its end may drop.
    char reference = 0;
    bool named = false;
    std::size_t blanks = 0;
    bool carriageReturn = false;
};

void startView(ViewStream& view, bool colour, std::function<void(std::string_view)> sink);
// The next bytes of the report; the text goes to the sink, in pieces of bounded size.
void viewBytes(ViewStream& view, std::string_view bytes);
// The end of the report: what was held back, the last line ended, the colour reset.
void finishView(ViewStream& view);
// A whole report at once.
std::string viewText(std::string_view reportBytes, bool colour);

}  // namespace calsum
