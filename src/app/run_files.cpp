#include "app/run_files.h"

#include "platform/file_identity.h"
#include "platform/file_lookup.h"
#include "platform/system_error.h"

namespace calsum {
namespace {

RunEnd fileSpecified(Store& store, const std::string& name) {
    consolePrint(store.console, "File specified:\n%s.\n\n", name.c_str());
    return kExitFile;
}

RunEnd fileFailure(Store& store, const std::string& name, int error) {
    fileSpecified(store, name);
    consolePrint(store.console, "Reason: %s.\n\n", errorText(error).c_str());
    return kExitFile;
}

RunEnd refuse(Store& store, const char* which, const char* what, const std::string& name) {
    beginErrorText(store.console);
    consolePrint(store.console, "The specified %s report is %s.\n", which, what);
    return fileSpecified(store, name);
}

struct ReportToOpen {
    const char* which;  // "user" or "system"
    const std::string& name;
    ReportFile& file;
};

RunEnd openReport(Store& store, const ReportToOpen& report, const FileIdentity& log,
                  const ReportToOpen* before) {
    const FileIdentity identity = identifyFile(report.name);
    if (sameFile(identity, log))
        return refuse(store, report.which, "the input logfile", report.name);
    if (before != nullptr && sameFile(identity, identifyFile(before->name)))
        return refuse(store, report.which, "the same file as the user report", report.name);
    int error = 0;
    if (openReportFile(report.file, report.name, error))
        return std::nullopt;
    beginErrorText(store.console);
    consolePrint(store.console, "The specified %s report cannot be opened.\n", report.which);
    return fileFailure(store, report.name, error);
}

}  // namespace

RunEnd openFiles(Store& store, RunFiles& files) {
    const ReportSettings& settings = store.settings;
    if (!openTextFileAnyCase(files.log, settings.logFileName)) {
        beginErrorText(store.console);
        clearScreen(store.console);
        consoleWrite(store.console,
                     "There seems to be an error trying open the input logfile for reading\n");
        return fileFailure(store, settings.logFileName, files.log.error);
    }
    const FileIdentity log = identifyOpenFile(files.log);
    const ReportToOpen user{"user", settings.userReportName, files.userReport};
    const ReportToOpen system{"system", settings.systemReportName, files.systemReport};
    if (!settings.userReportOff) {
        if (RunEnd end = openReport(store, user, log, nullptr))
            return end;
    }
    if (!settings.systemReportOff) {
        if (RunEnd end = openReport(store, system, log, settings.userReportOff ? nullptr : &user))
            return end;
    }
    return std::nullopt;
}

RunEnd logReadFailure(Store& store, int error) {
    beginErrorText(store.console);
    consoleWrite(store.console, "There was an error reading the input logfile\n");
    return fileFailure(store, store.settings.logFileName, error);
}

RunEnd completeReport(Store& store, ReportFile& report, const char* which) {
    if (commitReportFile(report))
        return std::nullopt;
    beginErrorText(store.console);
    consolePrint(store.console, "The specified %s report could not be written.\n", which);
    return fileFailure(store, report.name, report.writer.error);
}

void closeFiles(RunFiles& files) {
    closeTextFile(files.log);
    discardReportFile(files.userReport);
    discardReportFile(files.systemReport);
}

}  // namespace calsum
