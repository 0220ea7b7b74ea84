#pragma once
// The few POSIX calls the tests make, for Windows, where the C runtime lacks them: the
// environment, directories and symbolic links.
#ifdef _WIN32
#include <direct.h>
#include <windows.h>

#include <cstdlib>

inline int setenv(const char* name, const char* value, int) {
    return ::_putenv_s(name, value);
}

inline int unsetenv(const char* name) {
    return ::_putenv_s(name, "");
}

inline int mkdir(const char* path, int) {
    return ::_mkdir(path);
}

inline int symlink(const char* target, const char* link) {
    const DWORD flags = SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
    return ::CreateSymbolicLinkA(link, target, flags) ? 0 : -1;
}
#endif
