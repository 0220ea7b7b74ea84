/*
 * Buffers text for two channels, the console and standard output, and hands it to their
 * descriptors or, where a descriptor is negative, to strings in memory. Formatted and plain writes
 * meet in one append step, which drops what quiet mode hides, settles the order of the channels,
 * and rewrites control and high bytes when the target is a terminal. Text leaves a buffer when it
 * reaches the flush size, when the other channel takes over a shared destination, or on an
 * explicit flush. Closing standard output flushes both channels first, so that a late write error
 * is still reported.
 */
#include "platform/console.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <thread>

#include "platform/internal/console_device.h"
#include "platform/signals.h"
#include "text/ascii.h"
#include "text/cp437.h"
#include "text/format.h"

namespace calsum {
namespace {

// The least time between two showings of the line counter, so that frequent updates do not each
// cost a write.
constexpr auto kCounterInterval = std::chrono::milliseconds(100);

// Empties one channel's buffer into its descriptor or memory string. The buffer counts as empty
// afterwards even when the write failed, so failed text is not tried again; for standard output
// the first error is kept for closeStandardOutput.
void flushChannel(Console& console, Channel channel) {
    const bool toConsole = channel == Channel::console;
    PendingText& buffer = toConsole ? console.consoleBuffer : console.standardOutputBuffer;
    if (buffer.used == 0)
        return;
    const std::string_view text(buffer.bytes.data(), buffer.used);
    int fd = toConsole ? console.consoleFd : console.standardOutputFd;
    int error = 0;
    if (fd < 0)
        (toConsole ? console.consoleText : console.standardOutputText) += text;
    else if (!writeConsoleBytes(fd, text, error) && !toConsole && console.standardOutputError == 0)
        console.standardOutputError = error;  // the console's own failures cannot be told
    buffer.used = 0;
}

// Room for count more bytes past the text held. It grows as the text does (the new bytes
// are cleared), so a run that writes little clears little.
char* roomFor(PendingText& buffer, std::size_t count) {
    // Doubling keeps repeated small appends cheap: with 250 of 256 bytes used, 10 more give
    // max(260, 512, 256) = 512. Growth may move the bytes, so an earlier pointer into the buffer
    // must not be kept.
    if (buffer.bytes.size() - buffer.used < count)
        buffer.bytes.resize(
            std::max({buffer.used + count, 2 * buffer.bytes.size(), std::size_t{256}}));
    return buffer.bytes.data() + buffer.used;
}

void appendBytes(PendingText& buffer, std::string_view text) {
    if (!text.empty())
        std::memcpy(roomFor(buffer, text.size()), text.data(), text.size());
    buffer.used += text.size();
}

// A channel is about to be written to: when both reach one file, the other one's text
// goes first.
void switchTo(Console& console, Channel channel) {
    if (console.interleaved && console.pending != channel) {
        if (console.pending != Channel::none)
            flushChannel(console, console.pending);
        console.pending = channel;
    }
}

// Quiet mode silences the console alone, and error text still passes once beginErrorText was
// called.
bool droppedByQuiet(const Console& console, Channel channel) {
    return channel == Channel::console && console.quiet && !console.showingError;
}

// How a terminal takes bytes 0x80-0xFF.
enum class HighBytes { asTheyAre, pcCharacters, c1ControlsHidden };

// Lets append skip the copy for text that can go out unchanged. Its conditions must match the
// branches of appendTerminalForm, or bytes that need rewriting would go out raw.
bool needsTerminalForm(std::string_view text, HighBytes high) {
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((isControlByte(c) && c != '\n') || (high == HighBytes::pcCharacters && byte >= 0x80) ||
            (high == HighBytes::c1ControlsHidden && byte >= 0x80 && byte <= 0x9F))
            return true;
    }
    return false;
}

// Control bytes as "^" and their letter (ESC as "^[", DEL as "^?"); on a UTF-8 terminal
// bytes 0x80-0xFF as the PC characters they stand for; on another, 0x80-0x9F as '?'.
void appendTerminalForm(std::string& out, std::string_view text, HighBytes high) {
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (isControlByte(c) && c != '\n') {
            out.push_back('^');
            // Adding 0x40 gives the caret letter: ESC is 0x1B, and 0x1B + 0x40 = 0x5B, which is
            // '['. DEL would pass 0x7F that way, so it gets '?' instead.
            out.push_back(c == 0x7F ? '?' : static_cast<char>(byte + 0x40));
        } else if (high == HighBytes::pcCharacters && byte >= 0x80) {
            out.append(cp437Character(byte));
        } else if (high == HighBytes::c1ControlsHidden && byte >= 0x80 && byte <= 0x9F) {
            out.push_back('?');
        } else {
            out.push_back(c);
        }
    }
}

// The common path of both channels. ownBytes marks the program's own control sequences, which must
// reach a terminal unchanged; other text is rewritten there.
void append(Console& console, Channel channel, std::string_view text, bool ownBytes) {
    if (droppedByQuiet(console, channel))
        return;
    switchTo(console, channel);
    const bool toConsole = channel == Channel::console;
    PendingText& buffer = toConsole ? console.consoleBuffer : console.standardOutputBuffer;
    const bool terminal = toConsole ? console.terminal : console.standardOutputTerminal;
    const bool utf8 = toConsole ? console.consoleUtf8 : console.standardOutputUtf8;
    // UTF-8 is tested first, so the hiding of 0x80-0x9F applies only to a terminal that is not
    // UTF-8.
    const HighBytes high = utf8                        ? HighBytes::pcCharacters
                           : console.controlsAbove0x7f ? HighBytes::c1ControlsHidden
                                                       : HighBytes::asTheyAre;
    if (!ownBytes && terminal && needsTerminalForm(text, high)) {
        std::string shown;
        appendTerminalForm(shown, text, high);
        appendBytes(buffer, shown);
    } else {
        appendBytes(buffer, text);
    }
    if (buffer.used >= kConsoleFlushBytes)
        flushChannel(console, channel);
}

void showCounter(Console& console, std::chrono::steady_clock::time_point now) {
    // "%4d\r", formatted by hand.
    char digits[12];
    char* end = digits + sizeof digits;
    char* p = end;
    const int32_t count = console.counterValue;
    bool negative = count < 0;
    // Negating in unsigned arithmetic also works for the lowest int32_t, whose magnitude
    // 2147483648 has no signed form. With its sign that takes 11 characters, which fits digits
    // and, with the '\r', line.
    uint32_t value = negative ? 0u - static_cast<uint32_t>(count) : static_cast<uint32_t>(count);
    do {
        *--p = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (negative)
        *--p = '-';
    char line[16] = {' ', ' ', ' ', ' '};
    std::size_t width = static_cast<std::size_t>(end - p);
    // Pads to four characters: 42 has width 2 and pad 2, giving "  42\r". Wider numbers get no
    // padding.
    std::size_t pad = width < 4 ? 4 - width : 0;
    std::memcpy(line + pad, p, width);
    line[pad + width] = '\r';
    // Sent as own bytes, since a terminal would otherwise be shown "^M" in place of the carriage
    // return.
    append(console, Channel::console, std::string_view(line, pad + width + 1), true);
    flushChannel(console, Channel::console);  // progress is only progress when it shows
    console.counterShown = true;
    console.counterShownAt = now;
}

}  // namespace

// With both descriptors negative, flushed text collects in consoleText and standardOutputText.
// Text not yet flushed is still in the buffers.
Console memoryConsole() {
    Console console;
    console.consoleFd = -1;
    console.standardOutputFd = -1;
    return console;
}

void chooseColours(Console& console, ColourChoice choice) {
    // The automatic choice leaves both colour flags as they already are.
    if (choice == ColourChoice::automatic)
        return;
    console.colour = choice == ColourChoice::always;
    console.standardOutputColour = console.colour;
}

void beQuiet(Console& console) {
    console.quiet = true;
}

void beginErrorText(Console& console) {
    console.showingError = true;
}

void setColour(Console& console, PcColour colour) {
    if (!console.colour || droppedByQuiet(console, Channel::console))
        return;
    showColour(console, static_cast<int>(colour));
    // The reset on interrupt is requested once, with the first colour really shown; a run without
    // colours never asks for it.
    if (!console.colourWritten) {
        console.colourWritten = true;
        setColourResetOnInterrupt(true);
    }
}

void consoleWrite(Console& console, std::string_view text) {
    append(console, Channel::console, text, false);
}

void consolePrint(Console& console, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatTextV(format, args);
    va_end(args);
    consoleWrite(console, text);
}

void consoleWriteOwnBytes(Console& console, std::string_view text) {
    append(console, Channel::console, text, true);
}

void consoleWriteProgressMark(Console& console, std::string_view mark) {
    if (console.terminal) {
        consoleWriteOwnBytes(console, mark);
        return;
    }
    // Away from a terminal a mark loses its control bytes, except line ends, so that redirected
    // output holds only its visible text.
    std::string plain;
    for (const char c : mark)
        if (!isControlByte(c) || c == '\n')
            plain.push_back(c);
    consoleWrite(console, plain);
}

void updateLineCounter(Console& console, int32_t count) {
    console.counterValue = count;
    // Marks the new value as unseen, so that finishLineCounter shows the last count when the
    // interval held it back.
    console.counterShown = false;
    const auto now = console.counterClock();
    if (now - console.counterShownAt >= kCounterInterval)
        showCounter(console, now);
}

void finishLineCounter(Console& console) {
    if (!console.counterShown)
        showCounter(console, console.counterClock());
}

void standardOutputWrite(Console& console, std::string_view text) {
    append(console, Channel::standardOutput, text, false);
}

void standardOutputPrint(Console& console, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatTextV(format, args);
    va_end(args);
    standardOutputWrite(console, text);
}

// Lets a caller write straight into the buffer. The used count is not raised here, so the caller
// must add what it wrote; neither the terminal form nor the flush size is applied to those bytes.
char* makeStandardOutputRoom(Console& console, std::size_t most) {
    switchTo(console, Channel::standardOutput);
    return roomFor(console.standardOutputBuffer, most);
}

void flushStandardOutput(Console& console) {
    flushChannel(console, Channel::standardOutput);
}

void standardOutputWriteOwnBytes(Console& console, std::string_view text) {
    append(console, Channel::standardOutput, text, true);
}

void standardOutputCarriageReturn(Console& console) {
    if (console.standardOutputTerminal)
        append(console, Channel::standardOutput, "\r", true);
}

void clearScreen(Console& console) {
    if (!console.clearing || console.quiet)
        return;
    showClearScreen(console);
}

void pauseMilliseconds(Console& console, int milliseconds) {
    if (!console.terminal || console.quiet)
        return;
    // Text written so far must be visible before the wait, not after it.
    flushConsole(console);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void flushConsole(Console& console) {
    // When the channels share a destination only the pending one holds text.
    flushChannel(console, Channel::console);
    flushChannel(console, Channel::standardOutput);
}

bool closeStandardOutput(Console& console, int& error) {
    flushConsole(console);
    int closeError = 0;
    bool closed = true;
    if (console.standardOutputFd >= 0) {
        closed = closeConsoleChannel(console.standardOutputFd, closeError);
        console.standardOutputFd = -1;  // anything later is kept in memory, unseen
    }
    // A write error comes before the close error, being the earlier one. It stays recorded, so a
    // second call reports it again.
    error = console.standardOutputError != 0 ? console.standardOutputError : closeError;
    return error == 0 && closed;
}

}  // namespace calsum
