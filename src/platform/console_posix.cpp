/*
 * Binds the two output channels to descriptors 2 and 1 and carries their bytes there with plain
 * system calls. Attaching probes terminals, environment and locale once and stores the answers as
 * flags in the Console. Colours and the clear screen are escape sequences that join the channel's
 * text through consoleWriteOwnBytes, so they keep their place among the words around them.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/internal/console_device.h"
#include "text/ascii.h"

namespace calsum {
namespace {

// Output that is thrown away, or two different files, need no ordering between them.
bool sameDestination(int a, int b) {
    struct stat first, second;
    // A descriptor that cannot be examined counts as shared: a needless flush costs little, a lost
    // order cannot be mended.
    if (::fstat(a, &first) != 0 || ::fstat(b, &second) != 0)
        return true;
    if (first.st_dev != second.st_dev || first.st_ino != second.st_ino)
        return false;
    struct stat null;
    // st_rdev names the device a node stands for, so any node of the null device matches.
    if (S_ISCHR(first.st_mode) && ::stat("/dev/null", &null) == 0 && null.st_rdev == first.st_rdev)
        return false;
    return true;
}

bool localeIsUtf8() {
    const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    for (const char* name : names) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset. The first non-empty one decides alone: LC_ALL=C with
        // LANG=en_US.UTF-8 gives false.
        if (value == nullptr || *value == '\0')
            continue;
        std::string text(value);
        lowerCase(text);
        return text.find("utf-8") != std::string::npos || text.find("utf8") != std::string::npos;
    }
    return false;
}

}  // namespace

bool writeConsoleBytes(int fd, std::string_view text, int& error) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        // A write may take only part of the text; the loop goes on with the rest.
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool closeConsoleChannel(int fd, int& error) {
    if (::close(fd) == 0)
        return true;
    error = errno;
    return false;
}

void showColour(Console& console, int pcColour) {
    consoleWriteOwnBytes(console, kPcColourSequence[pcColour]);
}

void showClearScreen(Console& console) {
    consoleWriteOwnBytes(console, kClearScreen);
}

void openClosedStandardDescriptors() {
    // Upwards, so that every lower descriptor is taken first: with 0 and 2 closed, the opens yield
    // 0, then 2.
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free descriptor is the closed one.
        int opened = ::open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != fd)
            ::close(opened);
    }
}

void attachProcessConsole(Console& console) {
    console.consoleFd = 2;
    console.standardOutputFd = 1;
    console.terminal = ::isatty(2) == 1;
    console.standardOutputTerminal = ::isatty(1) == 1;
    const char* term = std::getenv("TERM");
    const bool capable = term != nullptr && *term != '\0' && std::strcmp(term, "dumb") != 0;
    const char* noColour = std::getenv("NO_COLOR");
    const bool colourWanted = capable && (noColour == nullptr || noColour[0] == '\0');
    console.clearing = console.terminal && capable;
    console.colour = console.terminal && colourWanted;
    console.standardOutputColour = console.standardOutputTerminal && colourWanted;
    const bool utf8 = localeIsUtf8();
    console.consoleUtf8 = console.terminal && utf8;
    console.standardOutputUtf8 = console.standardOutputTerminal && utf8;
    console.interleaved = sameDestination(console.consoleFd, console.standardOutputFd);
}

void finishConsole(Console& console) {
    if (console.colourWritten) {
        console.showingError = true;  // the reset is due even when quiet
        consoleWriteOwnBytes(console, kResetSequence);
    }
    flushConsole(console);
}

}  // namespace calsum
