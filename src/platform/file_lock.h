#pragma once
// An exclusive lock beside a file that several runs read and replace, so that no run's
// change is lost: a lock file of its own, created when missing and never removed (another
// run may be waiting on it), and never reached through a symbolic link.
#include <cstdint>
#include <string>

namespace calsum {

struct FileLock {
    std::intptr_t handle = -1;  // a descriptor on POSIX, a HANDLE on Windows; -1: not held
};

enum class LockResult { held, busy, failed };

// Waits up to waitSeconds for the lock held in the file lockName; failed sets error
// (errno; ELOOP when lockName is a symbolic link).
LockResult lockFile(FileLock& lock, const std::string& lockName, int waitSeconds, int& error);
// Harmless when not held.
void releaseFileLock(FileLock& lock);

}  // namespace calsum
