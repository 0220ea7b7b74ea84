/*
 * Fills a FileIdentity from an open handle: the volume serial number stands in for the device and
 * the file index for the inode. The location is computed from the name alone, so it is set for
 * files that do not exist yet.
 */
#include <io.h>
#include <windows.h>

#include "platform/file_identity.h"
#include "platform/internal/path_name.h"
#include "text/ascii.h"

namespace calsum {
namespace {

// A name that opens but tells no volume and index (a device) exists and is no plain file.
void takeHandle(FileIdentity& identity, HANDLE handle) {
    identity.exists = true;
    BY_HANDLE_FILE_INFORMATION info;
    if (::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileInformationByHandle(handle, &info))
        return;
    identity.regular = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    identity.device = info.dwVolumeSerialNumber;
    // The index comes in two 32-bit halves: high 1 and low 5 make 0x100000005.
    identity.inode = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
}

// The full name of the directory and the base, in one case: names are case-blind here.
std::string resolvedLocation(const std::string& name) {
    const std::string base = baseOf(name);
    if (base.empty())
        return {};
    char resolved[MAX_PATH * 4];
    const DWORD length =
        ::GetFullPathNameA(directoryOrCurrent(name).c_str(), sizeof resolved, resolved, nullptr);
    // A buffer too small returns the size needed, hence the upper check. The directory must exist,
    // as GetFullPathNameA only works on the text.
    if (length == 0 || length >= sizeof resolved ||
        ::GetFileAttributesA(resolved) == INVALID_FILE_ATTRIBUTES)
        return {};
    std::string location(resolved, length);
    // A root such as "C:\" already ends in a separator; "C:\Logs" does not.
    if (!isPathSeparator(location.back()))
        location.push_back('\\');
    location += base;
    lowerCase(location);
    return location;
}

}  // namespace

FileIdentity identifyFile(const std::string& name) {
    FileIdentity identity;
    // No access rights are asked for, as only metadata is read; the backup flag is what lets a
    // directory be opened.
    HANDLE handle =
        name.empty()
            ? INVALID_HANDLE_VALUE
            : ::CreateFileA(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        takeHandle(identity, handle);
        ::CloseHandle(handle);
    }
    identity.location = resolvedLocation(name);
    return identity;
}

FileIdentity identifyOpenFile(const TextReader& reader, const std::string& name) {
    FileIdentity identity;
    // The descriptor keeps ownership of this handle, so it is not closed here.
    if (reader.fd >= 0)
        takeHandle(identity, reinterpret_cast<HANDLE>(::_get_osfhandle(reader.fd)));
    identity.location = resolvedLocation(name);
    return identity;
}

}  // namespace calsum
