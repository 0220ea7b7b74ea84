#pragma once
// The few POSIX calls the tests make, for Windows, where the C runtime lacks them: the
// environment, directories, pipes and symbolic links.
#ifdef _WIN32
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdlib>

inline int setenv(const char* name, const char* value, int) {
    return ::_putenv_s(name, value);
}

inline int unsetenv(const char* name) {
    return ::_putenv_s(name, "");
}

inline int pipe(int ends[2]) {
    return ::_pipe(ends, 65536, _O_BINARY);
}

inline int mkdir(const char* path, int) {
    return ::_mkdir(path);
}

// Fails where the system makes no link (Wine reports success and makes none).
inline int symlink(const char* target, const char* link) {
    const DWORD flags = SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
    WIN32_FIND_DATAA found;
    HANDLE made = ::CreateSymbolicLinkA(link, target, flags) ? ::FindFirstFileA(link, &found)
                                                             : INVALID_HANDLE_VALUE;
    if (made == INVALID_HANDLE_VALUE)
        return -1;
    ::FindClose(made);
    return 0;
}
#endif
