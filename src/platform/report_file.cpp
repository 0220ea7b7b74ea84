#include "platform/report_file.h"

#include "platform/internal/system_file.h"
#include "platform/signals.h"

namespace calsum {

bool commitReportFile(ReportFile& report) {
    TextWriter& writer = report.writer;
    if (report.temporaryName.empty())
        return closeTextFile(writer);
    flushTextFile(writer);
    int error = 0;
    if (!writer.failed && writer.fd >= 0 && !syncFile(writer.fd, error)) {
        writer.failed = true;
        writer.error = error;
    }
    if (closeTextFile(writer) && !replaceFile(report.temporaryName, report.name, error)) {
        writer.failed = true;
        writer.error = error;
    }
    if (writer.failed) {
        discardReportFile(report);
        return false;
    }
    forgetTemporaryFile(report.temporaryName);
    report.temporaryName.clear();
    syncDirectory(report.name);
    return true;
}

void discardReportFile(ReportFile& report) {
    closeTextFile(report.writer);
    if (report.temporaryName.empty())
        return;
    removeFile(report.temporaryName);
    forgetTemporaryFile(report.temporaryName);
    report.temporaryName.clear();
}

}  // namespace calsum
