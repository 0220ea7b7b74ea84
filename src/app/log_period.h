#pragma once
// The period of the log that --days, --week and --month read: found, then read alone.
#include <memory>

#include "core/run_end.h"
#include "core/store.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "text/text_file.h"

namespace calsum {

struct PeriodReading {
    std::shared_ptr<const bool> changed;  // set when the log changed since it was searched
    bool noCallLine = false;              // no call line is dated in the week or month
};

// Finds the settings' period (a week or month as of now) and sets the reader to read it
// alone, the store to know its calendar days and years. False after a read error (the reader's
// error set).
bool startAtPeriod(Store& store, TextReader& log, const ClockReading& now, PeriodReading& reading);
// Once the log is read: its texts and status 6 when it changed while it was read.
RunEnd logChangedEnd(const Store& store, Console& console, const PeriodReading& reading);
// After the texts of a log without a caller: why, when no call line is dated in the period.
void showNoCallLineReason(const Store& store, Console& console, const PeriodReading& reading);

}  // namespace calsum
