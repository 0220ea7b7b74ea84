#include "reports/user_report.h"

#include "platform/clock.h"
#include "reports/framing.h"
#include "reports/user_callers.h"
#include "reports/user_page.h"
#include "reports/user_transfers.h"

namespace calsum {
namespace {

void writeHead(UserReportPage& page, const ClockReading& clock) {
    const ReportSettings& settings = page.store.settings;
    const RunTotals& totals = page.store.totals;
    writeInBulletin(page, "\x0c \x16\x01\x02\n");
    writeBannerLines(page.report);
    writeInBulletin(page, "\x16\x01\x0f");
    writeTitleLine(page.report, settings.reportTitle);
    writeByMode(page, "\x16\x01\x0c\n", "\n");
    writeText(page.report, "                    Report of Individual User Activities\n");
    writeFormat(page.report, "                    for the period %s through %s.\n",
                totals.firstDate.c_str(), totals.lastDate.c_str());
    writeFormat(page.report, "                    Produced on  %d/%d/%02d  at  %02d:%02d:%02d.\n\n",
                clock.month, clock.day, clock.yearsSince1900 % 100, clock.hour, clock.minute,
                clock.second);
    writeText(page.report, "\n");
}

void writeEnd(UserReportPage& page) {
    const ReportSettings& settings = page.store.settings;
    if (!isBulletin(page)) {
        writeText(page.report, "\x0c");
        return;
    }
    writeText(page.report, "\x01\n");
    if (hasFollowOnFile(settings))
        writeFormat(page.report, " \x05 \x0fS%s \n", settings.followOnFile.c_str());
}

}  // namespace

void writeUserReport(Store& store, TextWriter& report, const DownloadsList& list) {
    const ClockReading clock = readClock();
    UserReportPage page{store, report};
    writeProgressMark(page, ". . . ");
    writeHead(page, clock);
    int32_t incompleteLogons = writeCallerTable(page);
    writeTotals(page, incompleteLogons);
    writeUploads(page);
    writeDownloads(page, list);
    writeEnd(page);
    writeProgressMark(page, ". . \x16\n");
}

}  // namespace calsum
