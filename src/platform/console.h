#pragma once
// The console is stderr (coloured only on a terminal); "standard output" is stdout.
// Both channels are buffered. When they share one file or pipe, each is flushed before
// the other is written to, so that their relative order survives.
#include <cstdint>
#include <string>
#include <string_view>

namespace calsum {

enum class Channel { none, console, standardOutput };

struct Console {
    int consoleFd = 2;         // -1: keep the text in consoleText (tests)
    int standardOutputFd = 1;  // -1: keep the text in standardOutputText (tests)
    bool terminal = false;     // stderr is a terminal: clear screen and pauses happen
    bool colour = false;       // colour sequences are written
    bool interleaved = true;   // both channels reach one file: keep their order
    Channel pending = Channel::none;
    std::string consoleBuffer;  // unflushed text
    std::string standardOutputBuffer;
    std::string consoleText;
    std::string standardOutputText;
};

// Console bound to the process's stderr and stdout, probing terminal and NO_COLOR.
void attachProcessConsole(Console& console);
// Console that keeps everything in memory, without colour.
Console memoryConsole();

void setColour(Console& console, int pcColour);
void consoleWrite(Console& console, std::string_view text);
void consolePrint(Console& console, const char* format, ...) __attribute__((format(printf, 2, 3)));
// "%4d\r" for the line counter, formatted without printf.
void consoleLineCounter(Console& console, int32_t count);
void standardOutputWrite(Console& console, std::string_view text);
void standardOutputPrint(Console& console, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
void clearScreen(Console& console);
void pauseMilliseconds(Console& console, int milliseconds);
void flushConsole(Console& console);

}  // namespace calsum
