#pragma once
// The system's half of a file lock (file_lock_posix.cpp, file_lock_windows.cpp).
#include <cstdint>
#include <string>

#include "platform/file_lock.h"

namespace calsum {

// Opened for writing, created when missing, never truncated, never through a symbolic
// link (ELOOP); -1 on failure.
std::intptr_t openLockFile(const std::string& lockName, int& error);
// One attempt, without waiting.
LockResult tryLock(std::intptr_t handle, int& error);
void closeLockFile(std::intptr_t handle);

}  // namespace calsum
