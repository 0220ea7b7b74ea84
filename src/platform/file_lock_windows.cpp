#include <windows.h>

#include <cerrno>

#include "platform/internal/lock_calls.h"
#include "platform/internal/windows_error.h"

namespace calsum {

std::intptr_t openLockFile(const std::string& lockName, int& error) {
    const DWORD attributes = ::GetFileAttributesA(lockName.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        error = ELOOP;  // a symbolic link or a junction: not followed
        return -1;
    }
    HANDLE handle = ::CreateFileA(lockName.c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = lastWindowsError();
        return -1;
    }
    return reinterpret_cast<std::intptr_t>(handle);
}

LockResult tryLock(std::intptr_t handle, int& error) {
    OVERLAPPED start = {};
    // The byte need not exist: a range past the end of an empty file can be locked.
    if (::LockFileEx(reinterpret_cast<HANDLE>(handle),
                     LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start))
        return LockResult::held;
    const DWORD code = ::GetLastError();
    if (code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING)
        return LockResult::busy;
    error = errorFromWindows(code);
    return LockResult::failed;
}

void closeLockFile(std::intptr_t handle) {
    // Released at once: a closed handle's lock may outlive it for a while. Unlocking a
    // file this handle never locked fails, and changes nothing.
    OVERLAPPED start = {};
    ::UnlockFileEx(reinterpret_cast<HANDLE>(handle), 0, 1, 0, &start);
    ::CloseHandle(reinterpret_cast<HANDLE>(handle));
}

}  // namespace calsum
