#include <windows.h>

#include <cerrno>

#include "platform/internal/report_replacement.h"
#include "platform/internal/windows_error.h"

namespace calsum {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace

// A name that cannot be looked at is written in place, as it always was, and fails there
// if it must.
TargetKind examineTarget(const std::string& target) {
    HANDLE handle =
        ::CreateFileA(target.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? TargetKind::none
                                                                            : TargetKind::other;
    }
    BY_HANDLE_FILE_INFORMATION info;
    const bool plain =
        ::GetFileType(handle) == FILE_TYPE_DISK && ::GetFileInformationByHandle(handle, &info) &&
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
    ::CloseHandle(handle);
    return plain ? TargetKind::regular : TargetKind::other;
}

bool mayWriteFile(const std::string& target, int& error) {
    HANDLE handle = ::CreateFileA(target.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = lastWindowsError();
        return false;
    }
    ::CloseHandle(handle);
    return true;
}

// The system offers no file without a name: a named one is made instead.
int openUnnamedFile(const std::string&) {
    return -1;
}

bool nameUnnamedFile(int, const std::string&, int& error) {
    error = ENOSYS;
    return false;
}

// The owner, the ACL and the attributes go with ReplaceFileA when the file is put in
// place; there is nothing to give beforehand.
bool giveAttributesOf(int, const std::string&, int&) {
    return true;
}

bool creationRefused(int error) {
    return error == EACCES || error == EROFS;
}

}  // namespace calsum
