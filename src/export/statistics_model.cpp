#include "export/statistics_model.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "order/downloads_list.h"
#include "order/record_sort.h"
#include "text/format.h"

namespace calsum {
namespace {

template <typename Record>
int32_t lastSlotOf(const std::vector<std::unique_ptr<Record>>& table, int32_t highest) {
    return std::min(highest, static_cast<int32_t>(table.size()) - 1);
}

bool hasVisibleText(const std::string& text) {
    return text.find_first_not_of(' ') != std::string::npos;
}

ProtocolCounts protocolsOf(const TransferRecord& file) {
    return {file.sealinkCount, file.telinkCount, file.xmodemCount,
            file.ymodemCount,  file.zmodemCount, file.otherCount};
}

TotalsFigures totalsOf(const Store& store) {
    const RunTotals& totals = store.totals;
    const CallerTableTally tally = tallyCallerTable(store);
    TotalsFigures figures;
    figures.calls = tally.callTotal;
    figures.incompleteLogons = tally.incompleteLogons;
    figures.newCalls = totals.newCalls;
    figures.minutes = totals.totalMinutes;
    figures.netCharges = totals.totalNetCharges;
    figures.downloads = totals.downloads;
    figures.uploads = totals.uploads;
    const UsageFigures usage =
        usageFigures(tally.callTotal, totals.totalMinutes, store.settings, totals.dayCount);
    if (usage.callsReported) {
        figures.averageCallMinutes = usage.averageCallMinutes;
        figures.utilisationPercent = usage.utilisationPercent;
    }
    figures.downloadsPerDay = perDay(totals.downloads, totals.dayCount);
    figures.uploadsPerDay = perDay(totals.uploads, totals.dayCount);
    return figures;
}

using FilesByCaller = std::map<const UserRecord*, std::vector<std::string>>;

// The downloads section, caller by caller; the files of each caller are kept for the
// caller rows.
void addDownloads(const Store& store, StatisticsModel& model, FilesByCaller& filesByCaller) {
    for (const UserRecord* listed : buildDownloadsList(store).callers) {
        const UserRecord& user = *listed;
        DownloadBlock block;
        forEachListedFile(store, user,
                          [&block](const std::string& name) { block.files.push_back(name); });
        if (headingReadsAsHeading(user)) {
            block.caller = user.name;
            block.downloadCount = user.downloadCount;
        } else if (block.files.empty()) {
            continue;
        }
        filesByCaller[listed] = block.files;
        model.downloads.push_back(std::move(block));
    }
}

// The caller table, in the order the caller sort gives once the averages are set.
void addCallers(const Store& store, StatisticsModel& model, FilesByCaller& filesByCaller) {
    const int32_t lastSlot = lastSlotOf(store.userTable, store.highestUser);
    std::vector<UserRecord> users;
    for (int32_t slot = 0; slot <= lastSlot; ++slot) {
        users.push_back(*store.userTable[static_cast<std::size_t>(slot)]);
        users.back().averageMinutes = averageMinutesOf(users.back());
    }
    std::vector<const UserRecord*> records;
    for (const UserRecord& user : users) records.push_back(&user);
    const ReportSettings& settings = store.settings;
    for (std::size_t position :
         userSortOrder(records, settings.userSortKey, settings.userSortDirection)) {
        const UserRecord& user = users[position];
        if (classifyCallerSlot(user) != CallerSlot::listed)
            continue;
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
            caller.averageMinutes = user.averageMinutes;
        caller.downloadedFiles = std::move(filesByCaller[store.userTable[position].get()]);
        model.callers.push_back(std::move(caller));
    }
}

// The uploads section (table order, as the log left it) and both file tables (sorted).
void addFiles(const Store& store, StatisticsModel& model) {
    const int32_t lastSlot = lastSlotOf(store.transferTable, store.highestTransfer);
    std::vector<const TransferRecord*> records;
    for (int32_t slot = 0; slot <= lastSlot; ++slot) {
        const TransferRecord& file = *store.transferTable[static_cast<std::size_t>(slot)];
        records.push_back(&file);
        if (file.kind == 'U')
            model.uploads.push_back({file.fileName, file.callerName});
    }
    const ReportSettings& settings = store.settings;
    for (std::size_t position :
         fileSortOrder(records, settings.fileSortKey, settings.fileSortDirection)) {
        const TransferRecord& file = *records[position];
        const FileFigures figures{file.fileName, file.transferCount, protocolsOf(file),
                                  file.callerName};
        if (file.kind == 'D')
            model.downloadedFiles.push_back(figures);
        else if (file.kind == 'U')
            model.uploadedFiles.push_back(figures);
    }
}

}  // namespace

StatisticsModel buildStatisticsModel(const Store& store) {
    StatisticsModel model;
    model.produced = readClock();
    const ReportSettings& settings = store.settings;
    const RunTotals& totals = store.totals;
    if (hasVisibleText(settings.reportTitle))
        model.title = settings.reportTitle;
    model.logName = settings.logFileName;
    model.firstDate = totals.firstDate;
    model.lastDate = totals.lastDate;
    model.days = totals.dayCount;
    model.settings = settings;
    model.stoppedEarly = (store.userLimit > 0 && store.highestUser >= store.userLimit) ||
                         (store.transferLimit > 0 && store.highestTransfer >= store.transferLimit);
    model.totals = totalsOf(store);
    model.hours =
        hourlyFigures(store.hourly.minutesPerHour, settings.callsPerHour, totals.dayCount);
    model.protocolTotals = {totals.sealinkTransfers, totals.telinkTransfers,
                            totals.xmodemTransfers,  totals.ymodemTransfers,
                            totals.zmodemTransfers,  totals.externalTransfers};
    FilesByCaller filesByCaller;
    addDownloads(store, model, filesByCaller);
    addCallers(store, model, filesByCaller);
    addFiles(store, model);
    return model;
}

std::string rfc3339Time(const ClockReading& reading) {
    const int offsetMinutes = std::abs(reading.utcOffsetSeconds) / 60;
    return formatText("%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", reading.yearsSince1900 + 1900,
                      reading.month, reading.day, reading.hour, reading.minute, reading.second,
                      reading.utcOffsetSeconds < 0 ? '-' : '+', offsetMinutes / 60,
                      offsetMinutes % 60);
}

}  // namespace calsum
