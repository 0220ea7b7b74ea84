#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/internal/path_name.h"
#include "platform/open_text_file.h"
#include "platform/report_file.h"
#include "platform/signals.h"

namespace calsum {
namespace {

// Only a plain file with one link can be replaced by a rename without changing what the
// name means: a link would be cut, a device or FIFO would become a file.
bool writtenInPlace(const std::string& name, const struct stat* existing) {
    if (name.empty() || name.back() == '/')
        return true;
    return existing != nullptr && (!S_ISREG(existing->st_mode) || existing->st_nlink > 1);
}

mode_t creationMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool openTemporary(ReportFile& report, const struct stat* existing, int& error) {
    std::string pattern = directoryOf(report.name) + "." + baseOf(report.name) + ".XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    holdInterrupts();
    int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        releaseInterrupts();
        return false;
    }
    attachTextFile(report.writer, fd);
    report.temporaryName = buffer.data();
    rememberTemporaryFile(report.temporaryName);
    releaseInterrupts();
    mode_t mode = existing != nullptr ? (existing->st_mode & 07777) : creationMode();
    if (::fchmod(fd, mode) != 0) {
        error = errno;
        discardReportFile(report);
        return false;
    }
    return true;
}

}  // namespace

bool openReportFile(ReportFile& report, const std::string& name, int& error) {
    report.name = name;
    report.temporaryName.clear();
    struct stat info;
    const bool exists = !name.empty() && ::lstat(name.c_str(), &info) == 0;
    const struct stat* existing = exists ? &info : nullptr;
    if (writtenInPlace(name, existing)) {
        if (createTextFile(report.writer, name))
            return true;
        error = report.writer.error;
        return false;
    }
    // Refused before anything is created, as writing in place would have been.
    if (exists && ::access(name.c_str(), W_OK) != 0) {
        error = errno;
        return false;
    }
    return openTemporary(report, existing, error);
}

}  // namespace calsum
