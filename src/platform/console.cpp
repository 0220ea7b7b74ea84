#include "platform/console.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/format.h"

namespace calsum {
namespace {

constexpr std::size_t kFlushThreshold = 1 << 16;

void writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return;  // console write results are not examined
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

void flushChannel(Console& console, Channel channel) {
    const bool toConsole = channel == Channel::console;
    std::string& buffer = toConsole ? console.consoleBuffer : console.standardOutputBuffer;
    if (buffer.empty())
        return;
    int fd = toConsole ? console.consoleFd : console.standardOutputFd;
    if (fd < 0)
        (toConsole ? console.consoleText : console.standardOutputText) += buffer;
    else
        writeAll(fd, buffer);
    buffer.clear();
}

void append(Console& console, Channel channel, std::string_view text) {
    if (console.interleaved && console.pending != channel) {
        if (console.pending != Channel::none)
            flushChannel(console, console.pending);
        console.pending = channel;
    }
    std::string& buffer =
        channel == Channel::console ? console.consoleBuffer : console.standardOutputBuffer;
    buffer.append(text);
    if (buffer.size() >= kFlushThreshold)
        flushChannel(console, channel);
}

// Output that is thrown away, or two different files, need no ordering between them.
bool sameDestination(int a, int b) {
    struct stat first, second;
    if (::fstat(a, &first) != 0 || ::fstat(b, &second) != 0)
        return true;
    if (first.st_dev != second.st_dev || first.st_ino != second.st_ino)
        return false;
    struct stat null;
    if (S_ISCHR(first.st_mode) && ::stat("/dev/null", &null) == 0 && null.st_rdev == first.st_rdev)
        return false;
    return true;
}

// ANSI SGR foreground codes for the 16 PC text colours.
const char* const kColourSequence[16] = {
    "\x1b[30m", "\x1b[34m", "\x1b[32m", "\x1b[36m", "\x1b[31m", "\x1b[35m", "\x1b[33m", "\x1b[37m",
    "\x1b[90m", "\x1b[94m", "\x1b[92m", "\x1b[96m", "\x1b[91m", "\x1b[95m", "\x1b[93m", "\x1b[97m"};

}  // namespace

void attachProcessConsole(Console& console) {
    console.consoleFd = 2;
    console.standardOutputFd = 1;
    console.terminal = ::isatty(2) == 1;
    const char* noColour = std::getenv("NO_COLOR");
    console.colour = console.terminal && (noColour == nullptr || noColour[0] == '\0');
    console.interleaved = sameDestination(console.consoleFd, console.standardOutputFd);
}

Console memoryConsole() {
    Console console;
    console.consoleFd = -1;
    console.standardOutputFd = -1;
    return console;
}

void setColour(Console& console, int pcColour) {
    if (!console.colour)
        return;
    append(console, Channel::console, kColourSequence[pcColour & 15]);
}

void consoleWrite(Console& console, std::string_view text) {
    append(console, Channel::console, text);
}

void consolePrint(Console& console, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatTextV(format, args);
    va_end(args);
    consoleWrite(console, text);
}

void consoleLineCounter(Console& console, int32_t count) {
    // Written for every log line, so formatted by hand: "%4d\r".
    char digits[12];
    char* end = digits + sizeof digits;
    char* p = end;
    bool negative = count < 0;
    uint32_t value = negative ? 0u - static_cast<uint32_t>(count) : static_cast<uint32_t>(count);
    do {
        *--p = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (negative)
        *--p = '-';
    char line[16] = {' ', ' ', ' ', ' '};
    std::size_t width = static_cast<std::size_t>(end - p);
    std::size_t pad = width < 4 ? 4 - width : 0;
    std::memcpy(line + pad, p, width);
    line[pad + width] = '\r';
    append(console, Channel::console, std::string_view(line, pad + width + 1));
}

void standardOutputWrite(Console& console, std::string_view text) {
    append(console, Channel::standardOutput, text);
}

void standardOutputPrint(Console& console, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatTextV(format, args);
    va_end(args);
    standardOutputWrite(console, text);
}

void clearScreen(Console& console) {
    if (!console.terminal)
        return;
    append(console, Channel::console, "\x1b[2J\x1b[H");
}

void pauseMilliseconds(Console& console, int milliseconds) {
    if (!console.terminal)
        return;
    flushConsole(console);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void flushConsole(Console& console) {
    // When the channels share a destination only the pending one holds text.
    flushChannel(console, Channel::console);
    flushChannel(console, Channel::standardOutput);
}

}  // namespace calsum
