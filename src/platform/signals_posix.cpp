#include "platform/signals.h"

#include <unistd.h>

#include <csignal>
#include <cstring>

namespace calsum {
namespace {

constexpr int kInterruptSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
constexpr std::size_t kSlots = 8;
constexpr std::size_t kNameBytes = 4096;

// Filled before they are marked in use, so the handler never sees half a name.
char temporaryNames[kSlots][kNameBytes];
volatile std::sig_atomic_t slotInUse[kSlots];
volatile std::sig_atomic_t colourResetNeeded = 0;

// Only async-signal-safe calls: unlink, write, signal, raise.
extern "C" void onInterrupt(int signalNumber) {
    for (std::size_t slot = 0; slot < kSlots; ++slot)
        if (slotInUse[slot])
            ::unlink(temporaryNames[slot]);
    if (colourResetNeeded) {
        static const char reset[] = "\x1b[0m";
        ssize_t ignored = ::write(2, reset, sizeof reset - 1);
        (void)ignored;
    }
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

}  // namespace

void installInterruptHandlers() {
    for (int signalNumber : kInterruptSignals) {
        struct sigaction action {};
        action.sa_handler = onInterrupt;
        sigemptyset(&action.sa_mask);
        for (int other : kInterruptSignals)
            sigaddset(&action.sa_mask, other);  // one cleanup at a time
        ::sigaction(signalNumber, &action, nullptr);
    }
}

namespace {

void setInterruptMask(int how) {
    sigset_t set;
    sigemptyset(&set);
    for (int signalNumber : kInterruptSignals)
        sigaddset(&set, signalNumber);
    ::sigprocmask(how, &set, nullptr);
}

}  // namespace

void holdInterrupts() {
    setInterruptMask(SIG_BLOCK);
}

void releaseInterrupts() {
    setInterruptMask(SIG_UNBLOCK);
}

void rememberTemporaryFile(const std::string& name) {
    if (name.size() >= kNameBytes)
        return;
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        if (slotInUse[slot])
            continue;
        std::memcpy(temporaryNames[slot], name.c_str(), name.size() + 1);
        slotInUse[slot] = 1;
        return;
    }
}

void forgetTemporaryFile(const std::string& name) {
    for (std::size_t slot = 0; slot < kSlots; ++slot)
        if (slotInUse[slot] && name == temporaryNames[slot])
            slotInUse[slot] = 0;
}

void setColourResetOnInterrupt(bool needed) {
    colourResetNeeded = needed ? 1 : 0;
}

}  // namespace calsum
