/*
 * Waits for a lock by polling: the file is opened once, then tryLock is repeated every 50 ms until
 * it succeeds, fails or the deadline passes.
 */
#include "platform/file_lock.h"

#include <chrono>
#include <thread>

#include "platform/internal/lock_calls.h"

namespace calsum {

LockResult lockFile(FileLock& lock, const std::string& lockName, int waitSeconds, int& error) {
    const std::intptr_t handle = openLockFile(lockName, error);
    if (handle == -1)
        return LockResult::failed;
    // A steady clock, so that setting the system time neither shortens nor prolongs the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(waitSeconds);
    for (;;) {
        const LockResult result = tryLock(handle, error);
        if (result == LockResult::held) {
            lock.handle = handle;
            return result;
        }
        // Checked after an attempt, so a wait of 0 seconds still tries once.
        if (result == LockResult::failed || std::chrono::steady_clock::now() >= deadline) {
            closeLockFile(handle);
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void releaseFileLock(FileLock& lock) {
    if (lock.handle == -1)
        return;
    closeLockFile(lock.handle);  // closing the file releases its lock
    lock.handle = -1;
}

}  // namespace calsum
