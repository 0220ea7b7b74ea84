#include <unistd.h>

#include <csignal>

#include "platform/internal/console_device.h"
#include "platform/internal/interrupt_record.h"
#include "platform/signals.h"

namespace calsum {
namespace {

constexpr int kInterruptSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

void removeFile(const char* name) {
    ::unlink(name);
}

// Only async-signal-safe calls: unlink, write, signal, raise.
extern "C" void onInterrupt(int signalNumber) {
    removeTemporaryFiles(removeFile);
    if (colourResetIsNeeded()) {
        ssize_t ignored = ::write(2, kResetSequence.data(), kResetSequence.size());
        (void)ignored;
    }
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

void setInterruptMask(int how) {
    sigset_t set;
    sigemptyset(&set);
    for (int signalNumber : kInterruptSignals) sigaddset(&set, signalNumber);
    ::sigprocmask(how, &set, nullptr);
}

}  // namespace

void installInterruptHandlers() {
    // A write over the file-size limit fails (EFBIG) and ends the run as a failed write
    // does, with its temporary files removed, instead of killing it.
    std::signal(SIGXFSZ, SIG_IGN);
    for (int signalNumber : kInterruptSignals) {
        struct sigaction action {};
        action.sa_handler = onInterrupt;
        sigemptyset(&action.sa_mask);
        for (int other : kInterruptSignals)
            sigaddset(&action.sa_mask, other);  // one cleanup at a time
        ::sigaction(signalNumber, &action, nullptr);
    }
}

void holdInterrupts() {
    setInterruptMask(SIG_BLOCK);
}

void releaseInterrupts() {
    setInterruptMask(SIG_UNBLOCK);
}

}  // namespace calsum
