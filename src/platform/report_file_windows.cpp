#include <windows.h>

#include <cerrno>

#include "platform/internal/path_name.h"
#include "platform/internal/system_file.h"
#include "platform/internal/windows_error.h"
#include "platform/open_text_file.h"
#include "platform/report_file.h"
#include "platform/signals.h"

namespace calsum {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr int kNameTries = 100;

enum class Existing { none, replaceable, inPlace };

// Only a plain disk file with one link can be replaced by a move without changing what
// the name means: a link would be cut, a device would become a file. A name that cannot
// be looked at is written in place, as it always was, and fails there if it must.
Existing existingReport(const std::string& name) {
    if (name.empty() || isPathSeparator(name.back()))
        return Existing::inPlace;
    HANDLE handle =
        ::CreateFileA(name.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? Existing::none
                                                                            : Existing::inPlace;
    }
    BY_HANDLE_FILE_INFORMATION info;
    const bool plain =
        ::GetFileType(handle) == FILE_TYPE_DISK && ::GetFileInformationByHandle(handle, &info) &&
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0 &&
        info.nNumberOfLinks == 1;
    ::CloseHandle(handle);
    return plain ? Existing::replaceable : Existing::inPlace;
}

// Refused before anything is created, as writing in place would have been.
bool mayBeWritten(const std::string& name, int& error) {
    HANDLE handle = ::CreateFileA(name.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = lastWindowsError();
        return false;
    }
    ::CloseHandle(handle);
    return true;
}

// Six letters and digits that differ between runs and between tries.
std::string uniqueSuffix(unsigned attempt) {
    static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    unsigned long long seed =
        static_cast<unsigned long long>(now.QuadPart) * 6364136223846793005ull +
        ::GetCurrentProcessId() * 1442695040888963407ull + attempt;
    std::string suffix;
    for (int i = 0; i < 6; ++i) {
        seed ^= seed >> 29;
        seed *= 0xBF58476D1CE4E5B9ull;
        suffix.push_back(kAlphabet[(seed >> 32) % (sizeof kAlphabet - 1)]);
    }
    return suffix;
}

bool openTemporary(ReportFile& report, int& error) {
    const std::string prefix = directoryOf(report.name) + "." + baseOf(report.name) + ".";
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const std::string candidate = prefix + uniqueSuffix(static_cast<unsigned>(attempt));
        holdInterrupts();
        if (createTextFileExclusive(report.writer, candidate)) {
            report.temporaryName = candidate;
            rememberTemporaryFile(candidate);
            releaseInterrupts();
            return true;
        }
        releaseInterrupts();
        error = report.writer.error;
        if (error != EEXIST)
            return false;
    }
    return false;
}

}  // namespace

bool openReportFile(ReportFile& report, const std::string& name, int& error) {
    report.name = name;
    report.temporaryName.clear();
    const Existing existing = existingReport(name);
    if (existing == Existing::inPlace) {
        if (createTextFile(report.writer, name))
            return true;
        error = report.writer.error;
        return false;
    }
    if (existing == Existing::replaceable && !mayBeWritten(name, error))
        return false;
    return openTemporary(report, error);
}

}  // namespace calsum
