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

namespace calsum {

struct WeekFigures {
    // The caller table, slots 0 to highestUser.
    std::vector<float> averageMinutes;     // by slot: minutes per call, 0 without a call
    std::vector<std::size_t> callerOrder;  // the slots in the order the caller sort gives
    CallerTableTally callers;              // the lowered call total, the incomplete logons
    UsageFigures usage;                    // average call and utilisation for that total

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
};

WeekFigures computeWeekFigures(const Store& store);

}  // namespace calsum
