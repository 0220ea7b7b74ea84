#pragma once
// The history file of a run with --history: locked and read before any output is opened,
// this run's period added, and written after the web page.
#include "app/run_files.h"
#include "core/run_end.h"
#include "core/store.h"
#include "export/statistics_model.h"

namespace calsum {

// Takes the lock (waiting up to a minute for another run) and reads the history into
// files.periods; a damaged history, or one that cannot be read, ends the run.
RunEnd readHistoryFile(Store& store, Console& console, RunFiles& files);
// This run's period added to the periods; false when the period has no date to keep.
bool addThisPeriod(const StatisticsModel& model, History& periods);
// Writes the history; without this run's period, its texts and status instead.
RunEnd writeHistoryFile(const Store& store, Console& console, const History& periods,
                        bool periodAdded, TextWriter& out);

}  // namespace calsum
