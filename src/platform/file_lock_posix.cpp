/*
 * Supplies the lock calls through flock, whose lock belongs to the open file and ends when its
 * last descriptor closes, even if the process dies.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/internal/lock_calls.h"

namespace calsum {

std::intptr_t openLockFile(const std::string& lockName, int& error) {
    // O_CLOEXEC keeps a program started meanwhile from inheriting the descriptor and holding the
    // lock on.
    const int fd = ::open(lockName.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        error = errno;
    return fd;
}

LockResult tryLock(std::intptr_t handle, int& error) {
    for (;;) {
        if (::flock(static_cast<int>(handle), LOCK_EX | LOCK_NB) == 0)
            return LockResult::held;
        if (errno == EWOULDBLOCK)
            return LockResult::busy;
        // A signal's interruption is no answer, so the attempt is repeated.
        if (errno != EINTR) {
            error = errno;
            return LockResult::failed;
        }
    }
}

void closeLockFile(std::intptr_t handle) {
    ::close(static_cast<int>(handle));
}

}  // namespace calsum
