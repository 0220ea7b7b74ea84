#pragma once
// The files of a run: the log, and the outputs, which replace what was there only when
// all of them are complete. Their failures show their texts and give status 6.
#include <string>

#include "core/outputs.h"
#include "core/run_end.h"
#include "core/store.h"
#include "history/history.h"
#include "platform/file_lock.h"
#include "platform/report_file.h"
#include "text/text_file.h"

namespace calsum {

struct RunFiles {
    TextReader log;
    PerOutput<ReportFile> outputs;
    FileLock historyLock;  // held from before the history is read until the run ends
    std::string historyLockName;
    int lockWaitSeconds = 0;  // for another run's lock on the history
    History periods;          // as read, then with this run's period
};

// The log; then every output that is on is checked against the log, the configuration
// file and the outputs before it; only when none is refused are they opened, in order.
RunEnd openFiles(Store& store, Console& console, RunFiles& files);
// The part of openFiles that touches no output: the log opened, the outputs checked.
RunEnd checkFiles(Store& store, Console& console, RunFiles& files);
// "File specified:" and the name; the reason line too when the error is given.
RunEnd fileSpecified(Console& console, const std::string& name);
RunEnd fileFailure(Console& console, const std::string& name, int error);
// Why the log could not be opened: the system's text, and where a name without a
// directory was looked for when it was not found.
std::string logOpenReason(const std::string& name, int error);
RunEnd failureBecause(Console& console, const std::string& name, const std::string& reason);
// After a read error of the log: its texts, with the reason the reader gives.
RunEnd logReadFailure(Store& store, Console& console, const TextReader& log);
// The written output complete on the disk, not yet in place; its texts ("The specified
// user report could not be written.") when it could not be written.
RunEnd finishOutput(Console& console, RunFiles& files, OutputKind kind);
// Once every output is finished: each put in place, in the outputs' order. A failure
// there has its texts, then the names of the files this run replaced before it.
RunEnd placeOutputs(const Store& store, Console& console, RunFiles& files);
// Whatever the end of the run: the log closed, every output not completed removed.
void closeFiles(RunFiles& files);

}  // namespace calsum
