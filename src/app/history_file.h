#pragma once
// The history file of a run with --history: locked and read before any output is opened,
// this run's period added, and written after the web page.
#include <optional>
#include <string>

#include "app/run_files.h"
#include "core/run_end.h"
#include "core/store.h"
#include "export/statistics_model.h"

namespace calsum {

// The history's lock file: beside the file the name resolves to, its links followed (a
// dangling link standing for its target), so that every name of one history locks one
// lock file.
std::string historyLockName(const std::string& name);
// A history that is not a plain file ends the run; else takes the lock (waiting up to
// files.lockWaitSeconds for another run) and reads the history into files.periods; a
// damaged history, or one that cannot be read, ends the run.
RunEnd readHistoryFile(Store& store, Console& console, RunFiles& files);
// This run's period added to the periods, and given back; none when it has no date to keep.
std::optional<HistoryPeriod> addThisPeriod(const StatisticsModel& model, History& periods);
// Writes the history; without this run's period, its texts and status instead.
RunEnd writeHistoryFile(const Store& store, Console& console, const History& periods,
                        bool periodAdded, TextWriter& out);

}  // namespace calsum
