#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>

#include "platform/internal/system_file.h"
#include "platform/internal/windows_error.h"

namespace calsum {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr std::size_t kLargestTransfer = 1u << 30;

bool isDirectory(const std::string& name) {
    const DWORD attributes = ::GetFileAttributesA(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The error of a CreateFileA that failed: a directory refuses to be opened as a file.
int openError(const std::string& name) {
    const DWORD code = ::GetLastError();
    if (code == ERROR_ACCESS_DENIED && isDirectory(name))
        return EISDIR;
    return errorFromWindows(code);
}

int descriptorFor(HANDLE handle, int flags, int& error) {
    int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
    if (fd < 0) {
        error = EMFILE;
        ::CloseHandle(handle);
    }
    return fd;
}

bool succeeded(BOOL done, int& error) {
    if (!done)
        error = lastWindowsError();
    return done;
}

HANDLE handleOf(int fd) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

}  // namespace

int standardInputForReading() {
    ::_setmode(0, _O_BINARY);
    return 0;
}

int openFileForReading(const std::string& name, int& error) {
    HANDLE handle = ::CreateFileA(name.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = openError(name);
        return -1;
    }
    return descriptorFor(handle, _O_RDONLY, error);
}

int openFileForWriting(const std::string& name, bool exclusive, int& error) {
    // Shared for deletion, so that an interrupted run can remove its temporary file while
    // it is still open.
    HANDLE handle = ::CreateFileA(
        name.c_str(), GENERIC_WRITE, kShareAll, nullptr, exclusive ? CREATE_NEW : CREATE_ALWAYS,
        FILE_ATTRIBUTE_NORMAL | (exclusive ? FILE_FLAG_OPEN_REPARSE_POINT : 0), nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = openError(name);
        return -1;
    }
    return descriptorFor(handle, _O_WRONLY, error);
}

long long readFromFile(int fd, char* buffer, std::size_t size, int& error) {
    DWORD read = 0;
    if (::ReadFile(handleOf(fd), buffer, static_cast<DWORD>(std::min(size, kLargestTransfer)),
                   &read, nullptr))
        return read;
    const DWORD code = ::GetLastError();
    if (code == ERROR_BROKEN_PIPE || code == ERROR_HANDLE_EOF)
        return 0;  // the writing end of a pipe was closed: the end of the input
    error = errorFromWindows(code);
    return -1;
}

long long writeToFile(int fd, const char* bytes, std::size_t size, int& error) {
    DWORD written = 0;
    if (::WriteFile(handleOf(fd), bytes, static_cast<DWORD>(std::min(size, kLargestTransfer)),
                    &written, nullptr))
        return written;
    error = lastWindowsError();
    return -1;
}

bool closeFile(int fd, int& error) {
    if (::_close(fd) == 0)
        return true;
    error = errno;
    return false;
}

bool seekFile(int fd, uint64_t offset, int& error) {
    LARGE_INTEGER distance;
    distance.QuadPart = static_cast<LONGLONG>(offset);
    return succeeded(::SetFilePointerEx(handleOf(fd), distance, nullptr, FILE_BEGIN), error);
}

bool isRegularFile(int fd) {
    return ::GetFileType(handleOf(fd)) == FILE_TYPE_DISK;
}

bool syncFile(int fd, int& error) {
    return succeeded(::FlushFileBuffers(handleOf(fd)), error);
}

bool replaceFile(const std::string& from, const std::string& to, int& error) {
    return succeeded(
        ::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH),
        error);
}

void syncDirectory(const std::string&) {
    // MOVEFILE_WRITE_THROUGH has put the move on the disk already.
}

void removeFile(const std::string& name) {
    ::DeleteFileA(name.c_str());
}

}  // namespace calsum
