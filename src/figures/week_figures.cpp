/*
 * Fills a WeekFigures from the store, which it only reads. The order of steps in
 * computeWeekFigures matters: addCallers sets the lowered call total, and the usage figures, the
 * totals average and the system report's calls are worked out from it afterwards.
 */
#include "figures/week_figures.h"

#include <algorithm>

#include "order/record_sort.h"

namespace calsum {
namespace {

// Slots 0 to highest, as many as the table holds.
template <typename Record>
std::size_t slotCount(const std::vector<std::unique_ptr<Record>>& table, int32_t highest) {
    // Tested before the cast: -2 would wrap to a huge size, and min would then give the whole
    // table.
    if (highest < 0)
        return 0;
    return std::min(static_cast<std::size_t>(highest) + 1, table.size());
}

void addCallers(const Store& store, WeekFigures& figures) {
    const std::size_t count = slotCount(store.userTable, store.highestUser);
    std::vector<CallerSortEntry> entries(count);
    figures.averageMinutes.resize(count);
    for (std::size_t slot = 0; slot < count; ++slot) {
        // Each slot below count must hold a record, as it is dereferenced here. The sort entries
        // point at these records, and callerOrder keeps only slot numbers.
        const UserRecord& user = *store.userTable[slot];
        figures.averageMinutes[slot] = averageMinutesOf(user);
        entries[slot] = {&user, figures.averageMinutes[slot]};
    }
    const ReportSettings& settings = store.settings;
    figures.callerOrder = userSortOrder(entries, settings.userSortKey, settings.userSortDirection);
    figures.callers = tallyCallerTable(store);
}

void addFiles(const Store& store, WeekFigures& figures) {
    const std::size_t count = slotCount(store.transferTable, store.highestTransfer);
    std::vector<const TransferRecord*> files(count);
    for (std::size_t slot = 0; slot < count; ++slot) files[slot] = store.transferTable[slot].get();
    const ReportSettings& settings = store.settings;
    figures.fileOrder = fileSortOrder(files, settings.fileSortKey, settings.fileSortDirection);
}

}  // namespace

WeekFigures computeWeekFigures(const Store& store, const ClockReading& produced) {
    const ReportSettings& settings = store.settings;
    const RunTotals& totals = store.totals;
    WeekFigures figures;
    figures.downloads = buildDownloadsList(store);
    addCallers(store, figures);
    addFiles(store, figures);
    figures.usage =
        usageFigures(figures.callers.callTotal, totals.totalMinutes, settings, totals.dayCount);
    const int32_t callTotal = figures.callers.callTotal;
    if (callTotal > 0)
        figures.totalsAverageMinutes =
            static_cast<double>(totals.totalMinutes) / static_cast<double>(callTotal);
    // With 40 calls counted and 38 left by the tally, the system report shows 38 when the user
    // report is wanted and 40 when it is not. Its usage is computed again for that number.
    const bool userReportFirst = outputWanted(settings, OutputKind::userReport);
    figures.systemReportCalls = userReportFirst ? figures.callers.callTotal : totals.totalCalls;
    figures.systemReportUsage =
        usageFigures(figures.systemReportCalls, totals.totalMinutes, settings, totals.dayCount);
    figures.hours =
        hourlyFigures(store.hourly.minutesPerHour, settings.callsPerHour, totals.dayCount);
    figures.downloadsPerDay = perDay(totals.downloads, totals.dayCount);
    figures.uploadsPerDay = perDay(totals.uploads, totals.dayCount);
    figures.produced = produced;
    return figures;
}

}  // namespace calsum
