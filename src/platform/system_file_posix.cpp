/*
 * Wraps the POSIX descriptor calls so that callers get a plain result and, where a function takes
 * an error argument, an error number set only on failure. A descriptor belongs to the caller from
 * a successful open until closeFile. Reads and writes share one loop that repeats interrupted
 * calls, and calls that give 0 for success share one test. Putting a finished file in place
 * durably takes an order: syncFile on the new file, replaceFile onto the final name, then
 * syncDirectory for the rename itself.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/internal/path_name.h"
#include "platform/internal/system_file.h"

namespace calsum {

int openFileForReading(const std::string& name, int& error) {
    int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    // Opening a directory with O_RDONLY succeeds, so its type has to be checked here. The error is
    // stored before the descriptor is closed, because close may change errno.
    struct stat info;
    if (::fstat(fd, &info) != 0)
        error = errno;
    else if (S_ISDIR(info.st_mode))
        error = EISDIR;
    else
        return fd;
    ::close(fd);
    return -1;
}

int standardInputForReading() {
    return 0;
}

int duplicateStandardInput(int& error) {
    // The 3 asks for the lowest free descriptor from 3 up, so the copy never takes the place of a
    // closed standard stream.
    const int fd = ::fcntl(standardInputForReading(), F_DUPFD_CLOEXEC, 3);
    if (fd < 0)
        error = errno;
    return fd;
}

int openFileForWriting(const std::string& name, bool exclusive, int& error) {
    // With O_CREAT, O_EXCL makes an existing name fail with EEXIST; without it, O_TRUNC empties
    // the old file.
    const int flags = exclusive ? O_EXCL | O_NOFOLLOW : O_TRUNC;
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0666);
    if (fd < 0)
        error = errno;
    return fd;
}

namespace {

// A call interrupted by a signal before it moved anything is made again.
template <typename Call>
long long retried(Call call, int& error) {
    for (;;) {
        ssize_t n = call();
        // A result of 0 or a short count goes back as it is, so a caller that needs every byte
        // moved must loop.
        if (n >= 0)
            return n;
        if (errno != EINTR) {
            error = errno;
            return -1;
        }
    }
}

// A call that gives 0 when it succeeded, and otherwise sets errno.
bool succeeded(int result, int& error) {
    if (result == 0)
        return true;
    error = errno;
    return false;
}

}  // namespace

long long readFromFile(int fd, char* buffer, std::size_t size, int& error) {
    return retried([&] { return ::read(fd, buffer, size); }, error);
}

long long writeToFile(int fd, const char* bytes, std::size_t size, int& error) {
    return retried([&] { return ::write(fd, bytes, size); }, error);
}

bool closeFile(int fd, int& error) {
    // Not passed through retried: on Linux the descriptor is released even when close is
    // interrupted, and a second close could hit one that another thread has just opened.
    return succeeded(::close(fd), error);
}

bool seekFile(int fd, uint64_t offset, int& error) {
    if (::lseek(fd, static_cast<off_t>(offset), SEEK_SET) >= 0)
        return true;
    error = errno;
    return false;
}

bool currentOffset(int fd, uint64_t& offset) {
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    // A pipe cannot seek and gives offset 0 here; only the result tells that from the real start
    // of a file.
    offset = at >= 0 ? static_cast<uint64_t>(at) : 0;
    return at >= 0;
}

bool isRegularFile(int fd) {
    struct stat info;
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

bool regularFileSize(int fd, uint64_t& size) {
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    size = static_cast<uint64_t>(info.st_size);
    return true;
}

bool syncFile(int fd, int& error) {
    return succeeded(::fsync(fd), error);
}

bool replaceFile(const std::string& from, const std::string& to, int& error) {
    return succeeded(::rename(from.c_str(), to.c_str()), error);
}

void syncDirectory(const std::string& name) {
    const std::string directory = directoryOrCurrent(name);
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);  // some file systems cannot sync a directory; the rename stands anyway
    ::close(fd);
}

void removeFile(const std::string& name) {
    ::unlink(name.c_str());
}

}  // namespace calsum
