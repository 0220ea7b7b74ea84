#pragma once
// The console is stderr (coloured only on a terminal); "standard output" is stdout.
// Both channels are buffered. When they share one file or pipe, each is flushed before
// the other is written to, so that their relative order survives.
//
// Text written to a channel that is a terminal never carries a raw control byte other
// than the line end: names from the log or the command line cannot move the cursor,
// retitle the window or reach the clipboard. Only the program's own sequences (colours,
// clear screen, the line counter, the progress marks, the '!' line's carriage return)
// are written as they are.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/pc_colours.h"

namespace calsum {

enum class Channel { none, console, standardOutput };
enum class ColourChoice { automatic, always, never };

// A channel's unflushed text: the first `used` bytes of `bytes`, whose size only grows, so
// that a text can be put together where it is to stay.
struct PendingText {
    std::string bytes;
    std::size_t used = 0;
};

constexpr std::size_t kConsoleFlushBytes = 1 << 16;  // a channel is flushed when it holds more

struct Console {
    int consoleFd = 2;         // -1: keep the text in consoleText (tests)
    int standardOutputFd = 1;  // -1: keep the text in standardOutputText (tests)
    bool terminal = false;     // stderr is a terminal: line counter and pauses happen
    bool clearing = false;     // the terminal can clear its screen (TERM names one)
    bool colour = false;       // colour sequences are written
    bool consoleUtf8 = false;  // bytes 0x80-0xFF reach stderr as code page 437 in UTF-8
    bool standardOutputTerminal = false;
    bool standardOutputUtf8 = false;
    // A terminal that is not UTF-8 takes bytes 0x80-0x9F as controls (0x9B as CSI), so they
    // show as '?' there; a Windows console shows them as the characters of its code page.
    bool controlsAbove0x7f = true;
    bool standardOutputColour = false;  // colours suit standard output (for the viewer)
    bool interleaved = true;            // both channels reach one file: keep their order
    bool quiet = false;                 // only error texts reach the console
    bool showingError = false;          // an error text has begun: it passes quiet
    bool colourWritten = false;
    Channel pending = Channel::none;
    int32_t counterValue = 0;  // the latest line counter value, shown or not
    bool counterShown = true;
    std::chrono::steady_clock::time_point counterShownAt{};
    // The counter's clock: the system's, or one a test sets going at its own pace.
    std::chrono::steady_clock::time_point (*counterClock)() = std::chrono::steady_clock::now;
    int standardOutputError = 0;  // of the first write to standard output that failed
    PendingText consoleBuffer;
    PendingText standardOutputBuffer;
    std::string consoleText;
    std::string standardOutputText;
};

// Opens each of descriptors 0, 1 and 2 that is closed on /dev/null, so that no file the
// run opens can become the console.
void openClosedStandardDescriptors();
// Console bound to the process's stderr and stdout, probing terminals, TERM, NO_COLOR
// and the locale (on Windows: which of them is a console, and NO_COLOR; a console shows
// code page 437 while the run lasts).
void attachProcessConsole(Console& console);
// Console that keeps everything in memory, without colour.
Console memoryConsole();
// --color: always writes colours (console and standard output) even off a terminal,
// never writes none.
void chooseColours(Console& console, ColourChoice choice);
// From here on the console shows error texts only (--quiet).
void beQuiet(Console& console);
// What follows is an error text: it is shown even when quiet.
void beginErrorText(Console& console);

void setColour(Console& console, PcColour colour);
void consoleWrite(Console& console, std::string_view text);
void consolePrint(Console& console, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The program's own control bytes (colours, the clear screen), written as they are.
void consoleWriteOwnBytes(Console& console, std::string_view text);
// A progress mark: its control bytes (the last marks' 0x16) only on a terminal, so that
// none lands in cron mail or a log file.
void consoleWriteProgressMark(Console& console, std::string_view mark);
// The counter on a terminal that is not quiet, at most about ten times a second.
void updateLineCounter(Console& console, int32_t count);
// Console progress "%4d\r" for the line being read: only on a terminal, at most about ten
// times a second. Called for every line, so off a terminal it costs one inline test.
inline void consoleLineCounter(Console& console, int32_t count) {
    if (console.terminal && !console.quiet)
        updateLineCounter(console, count);
}
// Shows the latest counter value if it is not shown yet, so the last line read shows last.
void finishLineCounter(Console& console);
void standardOutputWrite(Console& console, std::string_view text);
void standardOutputPrint(Console& console, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// Room for a line of the program's own that holds no control byte but its line end, at
// most `most` bytes, put together in place; commitStandardOutput then writes the first
// `count` of them, as standardOutputWrite would the same text. For lines written so often
// that the copy and the checks would cost more than the text.
char* makeStandardOutputRoom(Console& console, std::size_t most);
inline char* standardOutputRoom(Console& console, std::size_t most) {
    PendingText& text = console.standardOutputBuffer;
    if ((!console.interleaved || console.pending == Channel::standardOutput) &&
        text.bytes.size() - text.used >= most)
        return text.bytes.data() + text.used;
    return makeStandardOutputRoom(console, most);
}
void flushStandardOutput(Console& console);
inline void commitStandardOutput(Console& console, std::size_t count) {
    console.standardOutputBuffer.used += count;
    if (console.standardOutputBuffer.used >= kConsoleFlushBytes)
        flushStandardOutput(console);
}
// Text made for a terminal already (the viewer's), written as it is.
void standardOutputWriteOwnBytes(Console& console, std::string_view text);
// The carriage return of a '!' line: only when standard output is a terminal.
void standardOutputCarriageReturn(Console& console);
void clearScreen(Console& console);
void pauseMilliseconds(Console& console, int milliseconds);
void flushConsole(Console& console);
// Standard output flushed and closed, for a run whose output it is: false with the error
// of the first write that failed, or of the close. Nothing more is written there.
bool closeStandardOutput(Console& console, int& error);
// The end of the run: the colour reset when colours were written, everything flushed, and
// the console given back as it was.
void finishConsole(Console& console);

}  // namespace calsum
