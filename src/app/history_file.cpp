/*
 * Carries the periods of the history file into memory and back out to a writer. readHistoryFile
 * turns away what is not a regular file, takes the lock and parses the bytes into files.periods;
 * addThisPeriod adds the period drawn from the model, and writeHistoryFile prints the result to
 * the writer it is given. The lock stays in files.historyLock after the read, so the later write
 * falls under the same lock, which closeFiles lets go. A failure prints its texts and gives back a
 * status, while an empty RunEnd lets the run go on.
 */
#include "app/history_file.h"

#include <cerrno>
#include <string>
#include <utility>

#include "export/history_entry.h"
#include "history/history_json.h"
#include "platform/file_identity.h"
#include "platform/raw_file.h"
#include "platform/system_error.h"

namespace calsum {
namespace {

// The whole history, as the bytes it holds.
bool readHistoryBytes(const std::string& name, std::string& bytes, int& error) {
    RawFile file;
    if (!openRawFile(file, name, kLargestHistory, error))
        return false;
    char block[1 << 14];
    long long got = 0;
    // A positive count is appended, 0 is the end of the file and a negative one a failure, so the
    // result below is got == 0 and not just that the loop ended.
    while ((got = readRawBlock(file, block, sizeof block, error)) > 0)
        bytes.append(block, static_cast<std::size_t>(got));
    closeRawFile(file);
    return got == 0;
}

RunEnd historyText(Console& console, const char* text) {
    beginErrorText(console);
    consoleWrite(console, text);
    return std::nullopt;
}

RunEnd historyUnusable(Console& console, const std::string& name, const std::string& reason) {
    historyText(console, "The specified history file cannot be used.\n");
    return failureBecause(console, name, reason);
}

// Taken before the history is read, so that a run waiting for another reads what that
// one wrote.
RunEnd takeLock(Console& console, const std::string& name, RunFiles& files) {
    int error = 0;
    const LockResult lock =
        lockFile(files.historyLock, files.historyLockName, files.lockWaitSeconds, error);
    if (lock == LockResult::busy) {
        historyText(console, "The specified history file is in use.\n");
        return fileSpecified(console, name);
    }
    if (lock == LockResult::held)
        return std::nullopt;
    if (error == ELOOP)
        return historyUnusable(console, name, "its lock file is a symbolic link");
    // The suffix ".lock" adds 5 bytes: where a file name may have 255, a history named with 251
    // can exist, but its lock file would need 256.
    if (error == ENAMETOOLONG)
        return historyUnusable(console, name, "its name leaves no room for its lock file's name");
    historyText(console, "The specified history lock file cannot be opened.\n");
    return fileFailure(console, files.historyLockName, error);
}

}  // namespace

std::string historyLockName(const std::string& name) {
    // Without a location the name is used as given, so the result is never empty; checkOutputs
    // takes an empty lock name to mean that there is no lock.
    const std::string location = identifyFile(name).location;
    return (location.empty() ? name : location) + ".lock";
}

RunEnd readHistoryFile(Store& store, Console& console, RunFiles& files) {
    const std::string& name = store.settings.outputs[OutputKind::history].name;
    // A FIFO would hang the run and a device would be replaced by a file.
    const FileIdentity history = identifyFile(name);
    // A name that does not exist passes, since a first run has no history yet; the ENOENT case
    // below then leaves files.periods as it was, with the lock held.
    if (history.exists && !history.regular)
        return historyUnusable(console, name, "it is not a regular file");
    // Needs files.historyLockName, which checkFiles sets before this is called.
    if (RunEnd end = takeLock(console, name, files))
        return end;
    int error = 0;
    std::string bytes;
    if (!readHistoryBytes(name, bytes, error)) {
        if (error == ENOENT)
            return std::nullopt;  // no history yet
        historyText(console, "The specified history file cannot be opened.\n");
        return fileFailure(console, name, error);
    }
    if (const std::optional<std::string> damage = readHistory(std::move(bytes), files.periods))
        return historyUnusable(console, name, *damage);
    return std::nullopt;
}

std::optional<HistoryPeriod> addThisPeriod(const StatisticsModel& model, History& periods) {
    std::optional<HistoryPeriod> period = historyPeriod(model);
    // The period is also given back because runPhases needs it twice: to know that it was added,
    // and to work out the trends.
    if (period)
        addPeriod(periods, *period);
    return period;
}

RunEnd writeHistoryFile(const Store& store, Console& console, const History& periods,
                        bool periodAdded, TextWriter& out) {
    const std::string& name = store.settings.outputs[OutputKind::history].name;
    if (!periodAdded) {
        historyText(console, "The log's period has no date that the history can keep.\n");
        return fileSpecified(console, name);
    }
    // The next run could not read a larger one.
    if (historySize(periods) > kLargestHistory) {
        historyText(console, "The specified history file could not be written.\n");
        return failureBecause(console, name, "it would be larger than 64 MiB");
    }
    setColour(console, PcColour::lightCyan);
    consolePrint(console, "Writing history: %s\n", name.c_str());
    writeHistory(periods, out);
    return std::nullopt;
}

}  // namespace calsum
