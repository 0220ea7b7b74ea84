#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <string>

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

int duplicateStandardInput(int& error) {
    const int fd = ::_dup(standardInputForReading());
    if (fd < 0)
        error = errno;
    return fd;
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

bool currentOffset(int fd, uint64_t& offset) {
    LARGE_INTEGER none;
    none.QuadPart = 0;
    LARGE_INTEGER at;
    const bool known = ::SetFilePointerEx(handleOf(fd), none, &at, FILE_CURRENT) != 0;
    offset = known ? static_cast<uint64_t>(at.QuadPart) : 0;
    return known;
}

bool isRegularFile(int fd) {
    return ::GetFileType(handleOf(fd)) == FILE_TYPE_DISK;
}

bool regularFileSize(int fd, uint64_t& size) {
    LARGE_INTEGER length;
    if (!isRegularFile(fd) || !::GetFileSizeEx(handleOf(fd), &length))
        return false;
    size = static_cast<uint64_t>(length.QuadPart);
    return true;
}

bool syncFile(int fd, int& error) {
    return succeeded(::FlushFileBuffers(handleOf(fd)), error);
}

namespace {

// A full name as the wide calls take it, in its long form (\\?\...), for a name past
// MAX_PATH, which the ANSI calls cannot take.
std::wstring longFullName(const std::string& name) {
    const int size = ::MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 1), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, wide.data(), size);
    const DWORD length = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    std::wstring full(length, L'\0');
    full.resize(::GetFullPathNameW(wide.c_str(), length, full.data(), nullptr));
    return full.rfind(L"\\\\", 0) == 0 ? full : L"\\\\?\\" + full;
}

// ReplaceFileA wants full names (Wine fails with error 267 on relative ones).
bool replaceExisting(const std::string& from, const std::string& to) {
    char fullFrom[MAX_PATH], fullTo[MAX_PATH];
    const DWORD fromLength = ::GetFullPathNameA(from.c_str(), MAX_PATH, fullFrom, nullptr);
    const DWORD toLength = ::GetFullPathNameA(to.c_str(), MAX_PATH, fullTo, nullptr);
    if (fromLength > 0 && fromLength < MAX_PATH && toLength > 0 && toLength < MAX_PATH)
        return ::ReplaceFileA(fullTo, fullFrom, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                              nullptr);
    return ::ReplaceFileW(longFullName(to).c_str(), longFullName(from).c_str(), nullptr,
                          REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
}

}  // namespace

// An existing file is replaced so that it keeps its attributes and its ACL; a new one is
// moved into place, and the move fails where a directory stands (ReplaceFileA under Wine
// would move the directory aside).
bool replaceFile(const std::string& from, const std::string& to, int& error) {
    const DWORD attributes = ::GetFileAttributesA(to.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return succeeded(replaceExisting(from, to), error);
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
