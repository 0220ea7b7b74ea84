#pragma once
// The part of the log that --days, --week and --month read, found from the log's end:
// the whole lines from the period's first call line up to the first later call line after
// it (or the end), read as if the log were only those lines.
#include <cstdint>
#include <memory>
#include <string>

#include "core/calendar.h"
#include "core/store.h"
#include "platform/clock.h"
#include "text/text_file.h"

namespace calsum {

struct LogPeriod {
    bool found = true;   // false: no call line is dated in the week or month
    bool empty = false;  // the log holds no byte at all
    uint64_t start = 0;
    uint64_t end = 0;
    std::string firstLine;  // the first bytes of the call line at start; empty at the log's start
    int32_t firstYear = 0;  // of the first dated call line from start on; 0 when there is none
};

// The days of the week (Monday to Sunday) or month chosen: the one that holds the date
// given, or else the last complete one before the run's date.
void calendarDays(const PeriodChoice& choice, const ClockReading& now, CivilDate& first,
                  CivilDate& last);
// Finds the period in log, which is not read yet. The last N days: from the first call line
// of the N-th run of one date counted back from the end (the whole log when it has no more
// runs). A week or month: from the first call line dated in it, up to the first later call
// line dated after it; the search goes back no further than a call line dated before it, as
// in a log whose dates go forwards. Years as the log's dates have them, from its last dated
// call line on the run's date. On a failed read log.readError is set.
LogPeriod findLogPeriod(TextReader& log, const PeriodChoice& choice, const CivilDate& first,
                        const CivilDate& last, const ClockReading& now);
// Reads log again from the period's start, up to its end: as if the file began there and
// ended there. Should the file be shorter now, or the first line not the one found, the
// read fails and the flag returned is set. False when the file cannot be positioned.
bool rereadPeriod(TextReader& log, const LogPeriod& period, std::shared_ptr<const bool>& changed);

}  // namespace calsum
