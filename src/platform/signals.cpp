/*
 * Keeps the record that an interruption cleans up from: fixed slots for temporary file names and a
 * flag for the colour. Static arrays and lock-free atomics let a handler read it at any moment
 * without allocating or waiting for a lock.
 */
#include "platform/signals.h"

#include <atomic>
#include <cstring>

#include "platform/internal/interrupt_record.h"

namespace calsum {
namespace {

constexpr std::size_t kSlots = 8;
constexpr std::size_t kNameBytes = 4096;

// Filled before they are marked in use, so the handler never sees half a name.
char temporaryNames[kSlots][kNameBytes];
std::atomic<bool> slotInUse[kSlots];
std::atomic<bool> colourResetNeeded{false};
static_assert(std::atomic<bool>::is_always_lock_free);

}  // namespace

void rememberTemporaryFile(const std::string& name) {
    // Room is kept for the closing null: 4095 bytes fit, 4096 do not and go unrecorded, as does a
    // name that finds all eight slots in use.
    if (name.size() >= kNameBytes)
        return;
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        if (slotInUse[slot])
            continue;
        std::memcpy(temporaryNames[slot], name.c_str(), name.size() + 1);
        slotInUse[slot] = true;
        return;
    }
}

// Clears only the mark; the old bytes stay until the slot is filled again.
void forgetTemporaryFile(const std::string& name) {
    for (std::size_t slot = 0; slot < kSlots; ++slot)
        if (slotInUse[slot] && name == temporaryNames[slot])
            slotInUse[slot] = false;
}

void setColourResetOnInterrupt(bool needed) {
    colourResetNeeded = needed;
}

void removeTemporaryFiles(void (*remove)(const char* name)) {
    for (std::size_t slot = 0; slot < kSlots; ++slot)
        if (slotInUse[slot])
            remove(temporaryNames[slot]);
}

bool colourResetIsNeeded() {
    return colourResetNeeded;
}

}  // namespace calsum
