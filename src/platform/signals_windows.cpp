/*
 * Ends the program on a console control event: the handler takes the lock, deletes the temporary
 * files, restores the console's colours and code page, and exits the process. Callers store the
 * values to restore with rememberConsoleAtStart, and put holdInterrupts and releaseInterrupts
 * around work that the handler must wait for.
 */
#include <windows.h>

#include <atomic>

#include "platform/internal/console_device.h"
#include "platform/internal/interrupt_record.h"
#include "platform/internal/interrupt_windows.h"
#include "platform/signals.h"

namespace calsum {
namespace {

// The handler runs on a thread of its own: creating and remembering a temporary file is
// held off against it by this lock.
SRWLOCK cleanupLock = SRWLOCK_INIT;
std::atomic<bool> attributesKnown{false};
std::atomic<unsigned short> attributesAtStart{0};
std::atomic<unsigned int> codePageAtStart{0};

void removeFile(const char* name) {
    ::DeleteFileA(name);
}

void restoreConsole() {
    HANDLE console = ::GetStdHandle(STD_ERROR_HANDLE);
    if (colourResetIsNeeded()) {
        DWORD written = 0;
        if (attributesKnown)
            ::SetConsoleTextAttribute(console, attributesAtStart);
        else
            ::WriteFile(console, kResetSequence.data(), static_cast<DWORD>(kResetSequence.size()),
                        &written, nullptr);
    }
    if (codePageAtStart != 0)
        ::SetConsoleOutputCP(codePageAtStart);
}

}  // namespace

int __stdcall onConsoleControl(unsigned long) {
    ::AcquireSRWLockExclusive(&cleanupLock);
    // The lock is kept until the process ends, so a thread that calls holdInterrupts from now on
    // waits and adds no file after this clean-up.
    removeTemporaryFiles(removeFile);
    restoreConsole();
    ::ExitProcess(STATUS_CONTROL_C_EXIT);
}

void installInterruptHandlers() {
    ::SetConsoleCtrlHandler(onConsoleControl, TRUE);
}

// The lock is not recursive: a second hold by the same thread before the release would block it
// forever.
void holdInterrupts() {
    ::AcquireSRWLockExclusive(&cleanupLock);
}

void releaseInterrupts() {
    ::ReleaseSRWLockExclusive(&cleanupLock);
}

void rememberConsoleAtStart(const ConsoleAtStart& start) {
    attributesAtStart = start.attributes;
    // Stored after the attributes, so a handler that sees true also finds the attributes that
    // belong to it.
    attributesKnown = start.screenAttributes;
    codePageAtStart = start.codePage;
}

ConsoleAtStart consoleAtStart() {
    ConsoleAtStart start;
    start.screenAttributes = attributesKnown;
    start.attributes = attributesAtStart;
    start.codePage = codePageAtStart;
    return start;
}

}  // namespace calsum
