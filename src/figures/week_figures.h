#pragma once
// Every figure of the week that an output shows, computed once after the input phase from
// the store, which stays as the input phase left it. The reports, the JSON and the web
// page read these and compute nothing of their own, so they agree by construction.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/store.h"
#include "figures/formulas.h"
#include "order/downloads_list.h"
#include "platform/clock.h"

namespace calsum {

struct WeekFigures {
    // The caller table, slots 0 to highestUser.
    std::vector<float> averageMinutes;     // by slot: minutes per call, 0 without a call
    std::vector<std::size_t> callerOrder;  // the slots in the order the caller sort gives
    CallerTableTally callers;              // the lowered call total, the incomplete logons
    UsageFigures usage;                    // average call and utilisation for that total
    // The caller table's Totals line divides the minutes by that total in double precision,
    // where the statistics block, the JSON and the page keep the single-precision average
    // of usage: 43 minutes over 40 calls are 1.07 there and 1.08 elsewhere. Each is the
    // figure its output has always printed; 0 without a call.
    double totalsAverageMinutes = 0.0;

    // The system report shows the call total as the user report leaves it when that report
    // is written first in the run, and as counted otherwise.
    int32_t systemReportCalls = 0;
    UsageFigures systemReportUsage;

    HourlyFigures hours;  // after the carry, with percentages and the busiest hour
    double downloadsPerDay = 0.0;
    double uploadsPerDay = 0.0;

    // The transfer table, slots 0 to highestTransfer: the order the file sort gives (the
    // user report's uploads keep the table's own order).
    std::vector<std::size_t> fileOrder;
    DownloadsList downloads;

    ClockReading produced;  // the run's one reading of the clock, for every output
};

WeekFigures computeWeekFigures(const Store& store, const ClockReading& produced);

}  // namespace calsum
