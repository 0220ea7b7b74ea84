#include "app/run_files.h"

#include <cerrno>
#include <utility>
#include <vector>

#include "app/history_file.h"
#include "input/log_input.h"
#include "platform/current_directory.h"
#include "platform/file_identity.h"
#include "platform/open_text_file.h"
#include "platform/signals.h"
#include "platform/system_error.h"
#include "settings/long_options.h"
#include "text/ascii.h"

namespace calsum {

RunEnd fileSpecified(Console& console, const std::string& name) {
    consolePrint(console, "File specified:\n%s.\n\n", name.c_str());
    return kExitFile;
}

// fileFailure ends here with the text of an error number; a caller that already has its reason in
// words comes here directly.
RunEnd failureBecause(Console& console, const std::string& name, const std::string& reason) {
    fileSpecified(console, name);
    consolePrint(console, "Reason: %s.\n\n", reason.c_str());
    return kExitFile;
}

std::string logOpenReason(const std::string& name, int error) {
    std::string reason = errorText(error);
    // A run from cron starts in another directory than the operator thinks.
    if (error == ENOENT && inCurrentDirectory(name)) {
        if (const std::string directory = currentDirectory(); !directory.empty())
            reason += " (in " + shownName(directory) + ")";
    }
    return reason;
}

RunEnd fileFailure(Console& console, const std::string& name, int error) {
    return failureBecause(console, name, errorText(error));
}

namespace {

// what is the rest of the sentence, not only the kind of file: "user report is the input logfile"
// shows as "The specified user report is the input logfile."
RunEnd refuse(Console& console, const std::string& what, const std::string& name) {
    beginErrorText(console);
    consolePrint(console, "The specified %s.\n", what.c_str());
    return fileSpecified(console, name);
}

// One file the run writes, as its texts name it.
struct Output {
    OutputKind kind;
    const char* what;  // "user report", "system report", ...
    const std::string& name;
    ReportFile& file;
};

// Every output the run writes, in the order they are checked, opened and written.
std::vector<Output> outputsOf(const ReportSettings& settings, RunFiles& files) {
    std::vector<Output> outputs;
    for (const OutputRow& row : kOutputs) {
        if (outputWanted(settings, row.kind))
            outputs.push_back(
                {row.kind, row.what, settings.outputs[row.kind].name, files.outputs[row.kind]});
    }
    return outputs;
}

// Each output against the log, the configuration file and every output before it, all
// before any output is touched, so that a refusal leaves every file as it was.
RunEnd checkOutputs(Store& store, Console& console, const std::vector<Output>& outputs,
                    const FileIdentity& log, const std::string& lockName) {
    const ReportSettings& settings = store.settings;
    const bool configRead = !settings.configFileRead.empty();
    const FileIdentity config =
        configRead ? identifyFileFoundAs(settings.configFileName, settings.configFileRead)
                   : FileIdentity{};
    // Replaced by an output, the lock would no longer be the one other runs wait on.
    const bool locked = !lockName.empty();
    const FileIdentity lock = locked ? identifyFile(lockName) : FileIdentity{};
    std::vector<std::pair<const Output*, FileIdentity>> earlier;
    for (const Output& output : outputs) {
        const std::string what = output.what;
        const FileIdentity identity = identifyFile(output.name);
        if (sameFile(identity, log))
            return refuse(console, what + " is the input logfile", output.name);
        if (configRead && sameFile(identity, config))
            return refuse(console, what + " is the configuration file", output.name);
        for (const auto& [before, beforeIdentity] : earlier) {
            if (sameFile(identity, beforeIdentity))
                return refuse(console, what + " is the same file as the " + before->what,
                              output.name);
        }
        if (locked && sameFile(identity, lock))
            return refuse(console, what + " is the history's lock file", output.name);
        earlier.emplace_back(&output, identity);
    }
    return std::nullopt;
}

RunEnd notWritten(Console& console, const char* what, const std::string& name, int error) {
    beginErrorText(console);
    consolePrint(console, "The specified %s could not be written.\n", what);
    return fileFailure(console, name, error);
}

RunEnd openOutput(Console& console, const Output& output) {
    int error = 0;
    // Rewritten in place, a history cut short by a full disk would lose every period.
    const bool mayRewriteAtEnd = output.kind != OutputKind::history;
    if (openReportFile(output.file, output.name, error, mayRewriteAtEnd))
        return std::nullopt;
    if (output.file.replacementRefused)
        return notWritten(console, output.what, output.name, error);
    beginErrorText(console);
    consolePrint(console, "The specified %s cannot be opened.\n", output.what);
    return fileFailure(console, output.name, error);
}

}  // namespace

RunEnd checkFiles(Store& store, Console& console, RunFiles& files) {
    const ReportSettings& settings = store.settings;
    if (!openLog(files.log, settings.logFileName)) {
        beginErrorText(console);
        clearScreen(console);
        consoleWrite(console,
                     "There seems to be an error trying open the input logfile for reading\n");
        return failureBecause(console, settings.logFileName,
                              logOpenReason(settings.logFileName, files.log.error));
    }
    // The last days are found by reading the log twice: only a plain file can be.
    if (settings.period.unit != PeriodUnit::wholeLog && !readsPlainFile(files.log))
        return periodNeedsFileError(console, settings.period.unit);
    const std::vector<Output> outputs = outputsOf(settings, files);
    if (outputWanted(settings, OutputKind::history))
        files.historyLockName = historyLockName(settings.outputs[OutputKind::history].name);
    if (RunEnd end =
            checkOutputs(store, console, outputs, identifyOpenFile(files.log, settings.logFileName),
                         files.historyLockName))
        return end;
    return std::nullopt;
}

RunEnd openFiles(Store& store, Console& console, RunFiles& files) {
    if (RunEnd end = checkFiles(store, console, files))
        return end;
    const ReportSettings& settings = store.settings;
    const std::vector<Output> outputs = outputsOf(settings, files);
    // Files for other programs, with the line ends those expect.
    for (const OutputRow& row : kOutputs)
        files.outputs[row.kind].writer.dosLineEnds = row.dosLineEnds;
    // A history that cannot be used ends the run before any output is touched.
    if (outputWanted(settings, OutputKind::history)) {
        if (RunEnd end = readHistoryFile(store, console, files))
            return end;
    }
    for (const Output& output : outputs) {
        if (RunEnd end = openOutput(console, output))
            return end;
    }
    return std::nullopt;
}

RunEnd logReadFailure(Store& store, Console& console, const TextReader& log) {
    beginErrorText(console);
    consoleWrite(console, "There was an error reading the input logfile\n");
    return failureBecause(console, store.settings.logFileName,
                          log.reason.empty() ? errorText(log.error) : log.reason);
}

RunEnd finishOutput(Console& console, RunFiles& files, OutputKind kind) {
    ReportFile& report = files.outputs[kind];
    if (finishReportFile(report))
        return std::nullopt;
    return notWritten(console, outputRow(kind).what, report.name, report.writer.error);
}

RunEnd placeOutputs(const Store& store, Console& console, RunFiles& files) {
    // An interruption waits for the last rename, so that it cannot leave some replaced.
    holdInterrupts();
    const std::vector<Output> outputs = outputsOf(store.settings, files);
    std::vector<const ReportFile*> replaced;
    const Output* failed = nullptr;
    for (const Output& output : outputs) {
        if (!placeReportFile(output.file)) {
            failed = &output;
            break;
        }
        if (output.file.way != ReportWay::inPlace)
            replaced.push_back(&output.file);
    }
    releaseInterrupts();
    if (failed == nullptr)
        return std::nullopt;
    notWritten(console, failed->what, failed->name, failed->file.writer.error);
    if (!replaced.empty()) {
        consoleWrite(console, "Files already replaced by this run:\n");
        for (const ReportFile* file : replaced) consolePrint(console, "%s\n", file->name.c_str());
        consoleWrite(console, "\n");
    }
    return kExitFile;
}

void closeFiles(RunFiles& files) {
    closeTextFile(files.log);
    for (ReportFile& output : files.outputs.items) discardReportFile(output);
    releaseFileLock(files.historyLock);
}

}  // namespace calsum
