/*
 * Carries Windows failures through the same int as errno values: codes with a close errno
 * equivalent become that positive number, and the others travel negated. errorText tells the two
 * apart by the sign and asks the C runtime or Windows for the words.
 */
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "platform/internal/windows_error.h"
#include "platform/system_error.h"

namespace calsum {

int errorFromWindows(unsigned long code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_BAD_PATHNAME:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
            return EACCES;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_NOT_READY:
        case ERROR_CRC:
        case ERROR_READ_FAULT:
        case ERROR_WRITE_FAULT:
        case ERROR_IO_DEVICE:
            return EIO;
        default:
            // The negative form keeps the Windows code intact: ERROR_SHARING_VIOLATION, 32,
            // becomes -32, and errorText turns it back into 32 to look up its message.
            return -static_cast<int>(code);
    }
}

int lastWindowsError() {
    // To be called straight after the failed call, since a later API call may overwrite the
    // thread's last error.
    return errorFromWindows(::GetLastError());
}

std::string errorText(int error) {
    if (error >= 0)
        return std::strerror(error);  // the C runtime's texts are the English ones
    const DWORD code = static_cast<DWORD>(-error);
    char* text = nullptr;
    const DWORD flags =
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    // English where the system has it, else the language-neutral text.
    DWORD length = 0;
    for (WORD language : {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                          MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL)}) {
        // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address
        // in the pointer, which is why the pointer's own address is passed under a cast.
        length = ::FormatMessageA(flags, nullptr, code, language, reinterpret_cast<char*>(&text), 0,
                                  nullptr);
        if (length != 0)
            break;
    }
    if (length == 0)
        return "Windows error " + std::to_string(code);
    // Copied before the system's buffer is freed; trimming then turns "Access is denied.\r\n" into
    // "Access is denied".
    std::string message(text, length);
    ::LocalFree(text);
    // The reason line ends the sentence itself.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == ' ' || message.back() == '.'))
        message.pop_back();
    return message;
}

}  // namespace calsum
