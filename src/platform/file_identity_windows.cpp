#include <io.h>
#include <windows.h>

#include "platform/file_identity.h"
#include "platform/internal/path_name.h"
#include "text/ascii.h"

namespace calsum {
namespace {

// A name that opens but tells no volume and index (a device) exists and is no plain file.
FileIdentity fromHandle(HANDLE handle) {
    FileIdentity identity;
    identity.exists = true;
    BY_HANDLE_FILE_INFORMATION info;
    if (::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileInformationByHandle(handle, &info))
        return identity;
    identity.regular = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    identity.device = info.dwVolumeSerialNumber;
    identity.inode = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return identity;
}

// The full name of the directory and the base, in one case: names are case-blind here.
std::string resolvedLocation(const std::string& name) {
    const std::string base = baseOf(name);
    if (base.empty())
        return {};
    char resolved[MAX_PATH * 4];
    const DWORD length =
        ::GetFullPathNameA(directoryOrCurrent(name).c_str(), sizeof resolved, resolved, nullptr);
    if (length == 0 || length >= sizeof resolved ||
        ::GetFileAttributesA(resolved) == INVALID_FILE_ATTRIBUTES)
        return {};
    std::string location(resolved, length);
    if (!isPathSeparator(location.back()))
        location.push_back('\\');
    location += base;
    lowerCase(location);
    return location;
}

}  // namespace

FileIdentity identifyFile(const std::string& name) {
    HANDLE handle =
        name.empty()
            ? INVALID_HANDLE_VALUE
            : ::CreateFileA(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        FileIdentity identity = fromHandle(handle);
        ::CloseHandle(handle);
        return identity;
    }
    FileIdentity identity;
    identity.location = resolvedLocation(name);
    return identity;
}

FileIdentity identifyOpenFile(const TextReader& reader) {
    if (reader.fd < 0)
        return {};
    return fromHandle(reinterpret_cast<HANDLE>(::_get_osfhandle(reader.fd)));
}

}  // namespace calsum
