#include "app/run_files.h"

#include <vector>

#include "platform/file_identity.h"
#include "platform/file_lookup.h"
#include "platform/open_text_file.h"
#include "platform/system_error.h"
#include "settings/long_options.h"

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

RunEnd refuse(Store& store, const std::string& what, const std::string& name) {
    beginErrorText(store.console);
    consolePrint(store.console, "The specified %s.\n", what.c_str());
    return fileSpecified(store, name);
}

// One file the run writes, as its texts name it.
struct Output {
    const char* what;  // "user report", "system report"
    const std::string& name;
    bool wanted;
    ReportFile& file;
};

// Checked against the log and every output before it, then opened.
RunEnd openOutput(Store& store, const Output& output, const FileIdentity& log,
                  const std::vector<const Output*>& before) {
    const std::string what = std::string(output.what);
    const FileIdentity identity = identifyFile(output.name);
    if (sameFile(identity, log))
        return refuse(store, what + " is the input logfile", output.name);
    for (const Output* earlier : before) {
        if (sameFile(identity, identifyFile(earlier->name)))
            return refuse(store, what + " is the same file as the " + earlier->what, output.name);
    }
    int error = 0;
    if (openReportFile(output.file, output.name, error))
        return std::nullopt;
    beginErrorText(store.console);
    consolePrint(store.console, "The specified %s cannot be opened.\n", output.what);
    return fileFailure(store, output.name, error);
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
    // The last days are found by reading the log twice: only a plain file can be.
    if (settings.periodDays > 0 && !readsPlainFile(files.log))
        return periodDaysError(store);
    const FileIdentity log = identifyOpenFile(files.log);
    const Output outputs[] = {
        {"user report", settings.userReportName, !settings.userReportOff, files.userReport},
        {"system report", settings.systemReportName, !settings.systemReportOff, files.systemReport},
        {"JSON file", settings.jsonFileName, !settings.jsonFileName.empty(), files.json},
        {"HTML file", settings.htmlFileName, !settings.htmlFileName.empty(), files.webPage},
    };
    // Files for other programs, with the line ends those expect.
    files.json.writer.dosLineEnds = false;
    files.webPage.writer.dosLineEnds = false;
    std::vector<const Output*> opened;
    for (const Output& output : outputs) {
        if (!output.wanted)
            continue;
        if (RunEnd end = openOutput(store, output, log, opened))
            return end;
        opened.push_back(&output);
    }
    return std::nullopt;
}

RunEnd logReadFailure(Store& store, int error) {
    beginErrorText(store.console);
    consoleWrite(store.console, "There was an error reading the input logfile\n");
    return fileFailure(store, store.settings.logFileName, error);
}

RunEnd completeReport(Store& store, ReportFile& report, const char* what) {
    if (commitReportFile(report))
        return std::nullopt;
    beginErrorText(store.console);
    consolePrint(store.console, "The specified %s could not be written.\n", what);
    return fileFailure(store, report.name, report.writer.error);
}

void closeFiles(RunFiles& files) {
    closeTextFile(files.log);
    for (ReportFile* output : {&files.userReport, &files.systemReport, &files.json, &files.webPage})
        discardReportFile(*output);
}

}  // namespace calsum
