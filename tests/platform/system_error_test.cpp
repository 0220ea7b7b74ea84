#include "platform/system_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#ifdef _WIN32
#include <windows.h>

#include "platform/internal/windows_error.h"
#endif

namespace calsum {
namespace {

// The reason lines read alike on every system for the errors they share.
TEST(SystemError, SharedErrorsHaveTheCLocaleTexts) {
    struct Case {
        int error;
        const char* text;
    } cases[] = {
        {ENOENT, "No such file or directory"},
        {EACCES, "Permission denied"},
        {EISDIR, "Is a directory"},
        {ENOSPC, "No space left on device"},
        {EIO, "Input/output error"},
        {EEXIST, "File exists"},
    };
    for (const Case& c : cases) EXPECT_EQ(errorText(c.error), c.text) << c.error;
}

#ifdef _WIN32
TEST(SystemError, WindowsErrorsReadAsTheirPosixTwinsOrAsTheSystemSaysThem) {
    struct Case {
        DWORD code;
        int error;
    } twins[] = {
        {ERROR_FILE_NOT_FOUND, ENOENT}, {ERROR_PATH_NOT_FOUND, ENOENT},
        {ERROR_ACCESS_DENIED, EACCES},  {ERROR_FILE_EXISTS, EEXIST},
        {ERROR_DISK_FULL, ENOSPC},      {ERROR_NOT_READY, EIO},
    };
    for (const Case& c : twins) EXPECT_EQ(errorFromWindows(c.code), c.error) << c.code;
    // No twin: the system's own sentence, without the full stop the reason line adds.
    const std::string sharing = errorText(errorFromWindows(ERROR_SHARING_VIOLATION));
    EXPECT_FALSE(sharing.empty());
    EXPECT_EQ(sharing.find("Windows error"), std::string::npos) << sharing;
    EXPECT_NE(sharing.back(), '.') << sharing;
    EXPECT_EQ(sharing.find_first_of("\r\n"), std::string::npos) << sharing;
}
#endif

}  // namespace
}  // namespace calsum
