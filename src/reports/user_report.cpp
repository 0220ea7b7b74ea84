/*
 * Produces the user report by building one page state and passing it through the sections in the
 * order they are printed: head, caller table, totals, uploads, downloads, end. The head leaves the
 * line count alone; the caller table and the two transfer lists each set it to their own starting
 * value. Progress marks go to the console along the way, apart from the report text.
 */
#include "reports/user_report.h"

#include "platform/clock.h"
#include "reports/framing.h"
#include "reports/user_callers.h"
#include "reports/user_page.h"
#include "reports/user_transfers.h"
#include "text/bulletin_codes.h"

namespace calsum {
namespace {

void writeHead(UserReportPage& page, const ClockReading& clock) {
    const ReportSettings& settings = page.store.settings;
    const RunTotals& totals = page.store.totals;
    writeInBulletin(page, FORM_FEED " " AVATAR_GREEN "\n");
    writeBannerLines(page.report);
    writeInBulletin(page, AVATAR_WHITE);
    writeTitleLine(page.report, settings.reportTitle);
    writeByMode(page, AVATAR_LIGHT_RED "\n", "\n");
    writeText(page.report, "                    Report of Individual User Activities\n");
    // The dates come from the log as its lines hold them.
    writeFormat(page.report, "                    for the period %s through %s.\n",
                shownName(totals.firstDate).c_str(), shownName(totals.lastDate).c_str());
    writeFormat(page.report, "                    Produced on  %d/%d/%02d  at  %02d:%02d:%02d.\n\n",
                clock.month, clock.day, clock.yearsSince1900 % 100, clock.hour, clock.minute,
                clock.second);
    writeText(page.report, "\n");
}

void writeEnd(UserReportPage& page) {
    const ReportSettings& settings = page.store.settings;
    // A plain report ends with a bare form feed and never names a follow-on file; that line
    // belongs to bulletin mode.
    if (!isBulletin(page)) {
        writeText(page.report, FORM_FEED);
        return;
    }
    writeText(page.report, BULLETIN_CTRL_A "\n");
    if (hasFollowOnFile(settings))
        writeFormat(page.report, " " BULLETIN_CTRL_E " " FOLLOW_ON_MARK "S%s \n",
                    settings.followOnFile.c_str());
}

}  // namespace

void writeUserReport(const Store& store, const WeekFigures& figures, Console& console,
                     TextWriter& report) {
    const ClockReading clock = readClock();
    // The page holds references, so store, figures, console and report must outlive it; numbering
    // starts at page 1 with no lines counted.
    UserReportPage page{store, figures, console, report};
    writeProgressMark(page, ". . . ");
    writeHead(page, clock);
    writeCallerTable(page);
    writeTotals(page);
    writeUploads(page);
    writeDownloads(page);
    writeEnd(page);
    writeProgressMark(page, ". . " AVATAR_COMMAND "\n");
}

}  // namespace calsum
