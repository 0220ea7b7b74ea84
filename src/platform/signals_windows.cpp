#include <windows.h>

#include <atomic>

#include "platform/console_device.h"
#include "platform/interrupt_record.h"
#include "platform/interrupt_windows.h"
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
    removeTemporaryFiles(removeFile);
    restoreConsole();
    ::ExitProcess(STATUS_CONTROL_C_EXIT);
}

void installInterruptHandlers() {
    ::SetConsoleCtrlHandler(onConsoleControl, TRUE);
}

void holdInterrupts() {
    ::AcquireSRWLockExclusive(&cleanupLock);
}

void releaseInterrupts() {
    ::ReleaseSRWLockExclusive(&cleanupLock);
}

void setConsoleRestoreOnInterrupt(bool screenAttributes, unsigned short attributes,
                                  unsigned int codePage) {
    attributesAtStart = attributes;
    attributesKnown = screenAttributes;
    codePageAtStart = codePage;
}

}  // namespace calsum
