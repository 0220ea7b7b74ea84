/*
 * Gathers a run's tables, totals and week figures into one StatisticsModel. The store is only
 * read, and the rows follow orders already worked out in WeekFigures or the order of the table
 * itself. The downloads section has to be built before the caller table, because it fills the map
 * from which each caller row takes its files.
 */
#include "export/statistics_model.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "export/period_dates.h"
#include "order/downloads_list.h"
#include "text/format.h"

namespace calsum {
namespace {

bool hasVisibleText(const std::string& text) {
    return text.find_first_not_of(' ') != std::string::npos;
}

// Filled by position, so the order must match ProtocolCounts. All six are plain counts, and the
// compiler would not notice two of them swapped.
ProtocolCounts protocolsOf(const TransferRecord& file) {
    return {file.sealinkCount, file.telinkCount, file.xmodemCount,
            file.ymodemCount,  file.zmodemCount, file.otherCount};
}

TotalsFigures totalsOf(const Store& store, const WeekFigures& week) {
    const RunTotals& totals = store.totals;
    TotalsFigures figures;
    figures.calls = week.callers.callTotal;
    figures.incompleteLogons = week.callers.incompleteLogons;
    figures.newCalls = totals.newCalls;
    figures.minutes = totals.totalMinutes;
    figures.netCharges = totals.totalNetCharges;
    figures.downloads = totals.downloads;
    figures.uploads = totals.uploads;
    // Without a reported call both figures stay empty, which lets a writer tell "no figure" from
    // 0.
    if (week.usage.callsReported) {
        figures.averageCallMinutes = week.usage.averageCallMinutes;
        figures.utilisationPercent = week.usage.utilisationPercent;
    }
    figures.downloadsPerDay = week.downloadsPerDay;
    figures.uploadsPerDay = week.uploadsPerDay;
    return figures;
}

using FilesByCaller = std::map<const UserRecord*, std::vector<std::string>>;

// The downloads section, caller by caller; the files of each caller are kept for the
// caller rows.
void addDownloads(const Store& store, const WeekFigures& week, StatisticsModel& model,
                  FilesByCaller& filesByCaller) {
    for (const UserRecord* listed : week.downloads.callers) {
        const UserRecord& user = *listed;
        DownloadBlock block;
        forEachListedFile(store, user,
                          [&block](const std::string& name) { block.files.push_back(name); });
        // A caller whose heading does not read as one still gets a block when files are listed,
        // with no name and a count of 0. With neither heading nor files, nothing is kept.
        if (headingReadsAsHeading(user)) {
            block.caller = user.name;
            block.downloadCount = user.downloadCount;
        } else if (block.files.empty()) {
            continue;
        }
        // Copied before the move below takes the files out of block. The key is the record's
        // address, which addCallers finds again through userTable.
        filesByCaller[listed] = block.files;
        model.downloads.push_back(std::move(block));
    }
}

// The caller table, in the caller sort's order.
void addCallers(const Store& store, const WeekFigures& week, StatisticsModel& model,
                FilesByCaller& filesByCaller) {
    for (std::size_t slot : week.callerOrder) {
        const UserRecord& user = *store.userTable[slot];
        if (classifyCallerSlot(user) != CallerSlot::listed)
            continue;
        // Also filled by position: the values must keep the order of CallerFigures. The average
        // and the files are set afterwards.
        CallerFigures caller{user.name,
                             user.minutesThisReport,
                             user.callsThisReport,
                             user.callsToDate,
                             std::nullopt,
                             user.downloadCount,
                             user.uploadCount,
                             user.customWelcomes,
                             user.netCharges,
                             {}};
        if (user.callsThisReport > 0)
            caller.averageMinutes = week.averageMinutes[slot];
        // A caller without a downloads block gets an empty list, since operator[] creates one. The
        // move takes the files out of the map, so a caller can collect them only once.
        caller.downloadedFiles = std::move(filesByCaller[&user]);
        model.callers.push_back(std::move(caller));
    }
}

// The uploads section (table order, as the log left it) and both file tables (sorted).
void addFiles(const Store& store, const WeekFigures& week, StatisticsModel& model) {
    // fileOrder supplies just the number of slots here, while the rows are read in table order.
    // Its length must not go beyond the filled part of transferTable.
    for (std::size_t slot = 0; slot < week.fileOrder.size(); ++slot) {
        const TransferRecord& file = *store.transferTable[slot];
        if (file.kind == 'U')
            model.uploads.push_back({file.fileName, file.callerName});
    }
    for (std::size_t slot : week.fileOrder) {
        const TransferRecord& file = *store.transferTable[slot];
        const FileFigures figures{file.fileName, file.transferCount, protocolsOf(file),
                                  file.callerName};
        // A record of any other kind goes into neither table.
        if (file.kind == 'D')
            model.downloadedFiles.push_back(figures);
        else if (file.kind == 'U')
            model.uploadedFiles.push_back(figures);
    }
}

}  // namespace

StatisticsModel buildStatisticsModel(const Store& store, const WeekFigures& figures) {
    StatisticsModel model;
    model.produced = figures.produced;
    const ReportSettings& settings = store.settings;
    const RunTotals& totals = store.totals;
    // A title made only of blanks counts as none.
    if (hasVisibleText(settings.reportTitle))
        model.title = settings.reportTitle;
    model.logName = settings.logFileName;
    model.firstDate = totals.firstDate;
    model.lastDate = totals.lastDate;
    model.days = totals.dayCount;
    model.dating = totals.dating;
    if (totals.calendarUnit != PeriodUnit::wholeLog) {
        model.unit = totals.calendarUnit == PeriodUnit::week ? "week" : "month";
        model.calendarFirst = isoDate(totals.calendarFirst);
        model.calendarLast = isoDate(totals.calendarLast);
    }
    model.settings = settings;
    // A limit of 0 or less is not checked. With a limit of 500, a highest user of 500 already
    // counts as full, and one full table is enough.
    model.stoppedEarly = (store.userLimit > 0 && store.highestUser >= store.userLimit) ||
                         (store.transferLimit > 0 && store.highestTransfer >= store.transferLimit);
    model.totals = totalsOf(store, figures);
    model.hours = figures.hours;
    model.protocolTotals = {totals.sealinkTransfers, totals.telinkTransfers,
                            totals.xmodemTransfers,  totals.ymodemTransfers,
                            totals.zmodemTransfers,  totals.externalTransfers};
    FilesByCaller filesByCaller;
    addDownloads(store, figures, model, filesByCaller);
    addCallers(store, figures, model, filesByCaller);
    addFiles(store, figures, model);
    model.top = topLists(store, figures);
    return model;
}

std::string rfc3339Time(const ClockReading& reading) {
    // The sign is printed on its own, so hours and minutes come from the absolute offset: -12600
    // seconds is 210 minutes, printed as "-03:30".
    const int offsetMinutes = std::abs(reading.utcOffsetSeconds) / 60;
    return formatText("%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", reading.yearsSince1900 + 1900,
                      reading.month, reading.day, reading.hour, reading.minute, reading.second,
                      reading.utcOffsetSeconds < 0 ? '-' : '+', offsetMinutes / 60,
                      offsetMinutes % 60);
}

}  // namespace calsum
