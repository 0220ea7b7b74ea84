#pragma once
// An exclusive lock beside a file that several runs read and replace, so that no run's
// change is lost: the lock file "<name>.lock" in the file's resolved directory, created
// when missing and never removed (another run may be waiting on it).
#include <cstdint>
#include <string>

namespace calsum {

struct FileLock {
    std::intptr_t handle = -1;  // a descriptor on POSIX, a HANDLE on Windows; -1: not held
};

enum class LockResult { held, busy, failed };

// Waits up to waitSeconds for the lock of the file name; failed sets error (errno).
LockResult lockFileOf(FileLock& lock, const std::string& name, int waitSeconds, int& error);
// Harmless when not held.
void releaseFileLock(FileLock& lock);

}  // namespace calsum
