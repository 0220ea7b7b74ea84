/*
 * Drives the console through the Windows API. When stderr is a console, colours and clearing are
 * calls that act at once on the screen, so buffered text is flushed before each of them; otherwise
 * they are escape sequences within the text. Attaching records the console's attributes and code
 * page through rememberConsoleAtStart, and the later functions read that record to choose between
 * the two ways and to restore the console at the end.
 */
#include <windows.h>

#include <cerrno>
#include <cstdlib>

#include "platform/internal/console_device.h"
#include "platform/internal/interrupt_windows.h"
#include "platform/internal/windows_error.h"

namespace calsum {
namespace {

constexpr UINT kPcCodePage = 437;

// Every descriptor but 1 means stderr. The handle is asked for at each call, so one replaced by
// openClosedStandardDescriptors is seen.
HANDLE handleOf(int fd) {
    return ::GetStdHandle(fd == 1 ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    // GetConsoleMode succeeds only on a console handle, which tells a console from other character
    // devices such as NUL.
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode);
}

// Two disk files are known apart by volume and file index; anything else (a console, a
// pipe) might be one destination, and their order is kept.
bool sameDestination(HANDLE a, HANDLE b) {
    if (::GetFileType(a) != FILE_TYPE_DISK || ::GetFileType(b) != FILE_TYPE_DISK)
        return true;
    BY_HANDLE_FILE_INFORMATION first, second;
    // Files that cannot be identified count as one, which keeps the order at the price of extra
    // flushes.
    if (!::GetFileInformationByHandle(a, &first) || !::GetFileInformationByHandle(b, &second))
        return true;
    return first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

// A console kept in memory shows colours and clearing as sequences in its text.
bool screenAttributes(const Console& console) {
    return console.consoleFd >= 0 && consoleAtStart().screenAttributes;
}

}  // namespace

bool writeConsoleBytes(int fd, std::string_view text, int& error) {
    HANDLE handle = handleOf(fd);
    while (!text.empty()) {
        DWORD written = 0;
        // At most 1 MiB goes out in one call, so the size fits a DWORD: a text of 2.5 MiB takes at
        // least three calls.
        const DWORD size = text.size() < (1u << 20) ? static_cast<DWORD>(text.size()) : 1u << 20;
        if (!::WriteFile(handle, text.data(), size, &written, nullptr)) {
            error = lastWindowsError();
            return false;
        }
        // A success that wrote nothing would repeat this loop for ever, so it ends as an I/O
        // error.
        if (written == 0) {
            error = EIO;
            return false;
        }
        text.remove_prefix(written);
    }
    return true;
}

bool closeConsoleChannel(int fd, int& error) {
    if (::CloseHandle(handleOf(fd)))
        return true;
    error = lastWindowsError();
    return false;
}

void showColour(Console& console, int pcColour) {
    if (!screenAttributes(console)) {
        consoleWriteOwnBytes(console, kPcColourSequence[pcColour]);
        return;
    }
    flushConsole(console);  // what was written so far keeps its colour
    // The high four bits hold the background, the low four the text colour: a start of 0x1F with
    // colour 12 gives 0x10 | 0x0C = 0x1C.
    const WORD background = consoleAtStart().attributes & 0xF0;
    ::SetConsoleTextAttribute(handleOf(2), static_cast<WORD>(background | pcColour));
}

void showClearScreen(Console& console) {
    if (!screenAttributes(console)) {
        consoleWriteOwnBytes(console, kClearScreen);
        return;
    }
    // Text still buffered belongs before the clearing; flushed later, it would appear on the empty
    // screen.
    flushConsole(console);
    HANDLE handle = handleOf(2);
    CONSOLE_SCREEN_BUFFER_INFO screen;
    if (!::GetConsoleScreenBufferInfo(handle, &screen))
        return;
    // The whole screen buffer with its scrollback, not just the visible window: 80 columns by 300
    // rows are 24000 cells.
    const DWORD cells = static_cast<DWORD>(screen.dwSize.X) * static_cast<DWORD>(screen.dwSize.Y);
    const COORD home = {0, 0};
    DWORD done = 0;
    ::FillConsoleOutputCharacterA(handle, ' ', cells, home, &done);
    ::FillConsoleOutputAttribute(handle, screen.wAttributes, cells, home, &done);
    ::SetConsoleCursorPosition(handle, home);
}

void openClosedStandardDescriptors() {
    const DWORD which[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    for (DWORD standard : which) {
        HANDLE handle = ::GetStdHandle(standard);
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE)
            continue;
        // TRUE makes the handle inheritable, so that a child process can be given it as a standard
        // handle.
        SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
        HANDLE null =
            ::CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                          &inherited, OPEN_EXISTING, 0, nullptr);
        if (null != INVALID_HANDLE_VALUE)
            ::SetStdHandle(standard, null);
    }
}

void attachProcessConsole(Console& console) {
    console.consoleFd = 2;
    console.standardOutputFd = 1;
    HANDLE error = handleOf(2);
    HANDLE output = handleOf(1);
    console.terminal = isConsole(error);
    console.standardOutputTerminal = isConsole(output);
    const char* noColour = std::getenv("NO_COLOR");
    const bool colourWanted = noColour == nullptr || noColour[0] == '\0';
    // A console takes colours and clearing as settings of its own, and shows the PC
    // characters once its code page is the PC's.
    ConsoleAtStart start;
    // Set from stderr alone, since colours and clearing go only there.
    start.screenAttributes = console.terminal;
    console.clearing = console.terminal;
    console.colour = console.terminal && colourWanted;
    console.standardOutputColour = false;  // a console shows no colour sequences
    console.consoleUtf8 = false;
    console.standardOutputUtf8 = false;
    console.controlsAbove0x7f = false;
    console.interleaved = sameDestination(error, output);
    CONSOLE_SCREEN_BUFFER_INFO screen;
    if (console.terminal && ::GetConsoleScreenBufferInfo(error, &screen))
        start.attributes = screen.wAttributes;
    // The output code page belongs to the console, not to a handle, so either channel being a
    // console is reason enough to change it.
    if (console.terminal || console.standardOutputTerminal) {
        const UINT codePage = ::GetConsoleOutputCP();
        // start.codePage stays 0 when the page was 437 already or could not be changed, and
        // finishConsole then leaves it alone.
        if (codePage != kPcCodePage && ::SetConsoleOutputCP(kPcCodePage))
            start.codePage = codePage;
    }
    // Must come before the first colour or clear screen: until then screenAttributes answers from
    // the record's earlier state.
    rememberConsoleAtStart(start);
}

void finishConsole(Console& console) {
    const bool reset = console.colourWritten;
    const ConsoleAtStart start = consoleAtStart();
    const bool attributes = screenAttributes(console);
    if (reset && !attributes) {
        console.showingError = true;  // the reset is due even when quiet
        consoleWriteOwnBytes(console, kResetSequence);
    }
    // Flushed before the attributes and the code page go back, as the console applies both when
    // text arrives: the last words would otherwise show in the wrong colour or characters.
    flushConsole(console);
    if (reset && attributes)
        ::SetConsoleTextAttribute(handleOf(2), start.attributes);
    if (console.consoleFd >= 0 && start.codePage != 0)
        ::SetConsoleOutputCP(start.codePage);
}

}  // namespace calsum
