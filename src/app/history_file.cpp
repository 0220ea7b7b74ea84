#include "app/history_file.h"

#include <cerrno>
#include <string>

#include "platform/raw_file.h"

namespace calsum {
namespace {

constexpr int kLockWaitSeconds = 60;
constexpr std::size_t kLargestHistory = 64u << 20;

// The whole history, as the bytes it holds.
bool readHistoryBytes(const std::string& name, std::string& bytes, int& error) {
    RawFile file;
    if (!openRawFile(file, name, kLargestHistory, error))
        return false;
    char block[1 << 14];
    long long got = 0;
    while ((got = readRawBlock(file, block, sizeof block, error)) > 0)
        bytes.append(block, static_cast<std::size_t>(got));
    closeRawFile(file);
    return got == 0;
}

RunEnd historyText(Store& store, const char* text) {
    beginErrorText(store.console);
    consoleWrite(store.console, text);
    return std::nullopt;
}

}  // namespace

RunEnd readHistoryFile(Store& store, RunFiles& files) {
    const std::string& name = store.settings.historyFileName;
    int error = 0;
    const LockResult lock = lockFileOf(files.historyLock, name, kLockWaitSeconds, error);
    if (lock == LockResult::busy) {
        historyText(store, "The specified history file is in use.\n");
        return fileSpecified(store, name);
    }
    if (lock == LockResult::failed) {
        historyText(store, "The specified history file cannot be opened.\n");
        return fileFailure(store, name, error);
    }
    std::string bytes;
    if (!readHistoryBytes(name, bytes, error)) {
        if (error == ENOENT)
            return std::nullopt;  // no history yet
        historyText(store, "The specified history file cannot be opened.\n");
        return fileFailure(store, name, error);
    }
    if (const std::optional<std::string> damage = readHistory(bytes, files.periods)) {
        historyText(store, "The specified history file cannot be used.\n");
        return failureBecause(store, name, *damage);
    }
    return std::nullopt;
}

bool addThisPeriod(const StatisticsModel& model, RunFiles& files) {
    std::optional<HistoryPeriod> period = historyPeriod(model);
    if (!period)
        return false;
    addPeriod(files.periods, std::move(*period));
    return true;
}

RunEnd writeHistoryFile(Store& store, RunFiles& files, bool periodAdded) {
    const std::string& name = store.settings.historyFileName;
    if (!periodAdded) {
        historyText(store, "The log's period has no date that the history can keep.\n");
        return fileSpecified(store, name);
    }
    setColour(store.console, PcColour::lightCyan);
    consolePrint(store.console, "Writing history: %s\n", name.c_str());
    writeHistory(files.periods, files.history.writer);
    return completeReport(store, files.history, "history file");
}

}  // namespace calsum
