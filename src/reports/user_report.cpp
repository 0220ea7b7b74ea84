/*
 * Writes the user report from its head to its closing bytes. writeUserReport makes one ReportPage
 * and hands it to each section in paper order; the caller table has to follow the head directly,
 * because its starting line count includes the head's lines. Progress marks go out between the
 * steps.
 */
#include "reports/user_report.h"

#include "reports/framing.h"
#include "reports/user_sections.h"
#include "text/bulletin_codes.h"

namespace calsum {
namespace {

void writeHead(const UserReportInput& input, ReportPage& page, const ClockReading& clock) {
    const RunTotals& totals = input.store.totals;
    writeHeadBlock(page, {FORM_FEED " " AVATAR_GREEN "\n", AVATAR_WHITE, AVATAR_LIGHT_RED});
    writeText(page.report, "                    Report of Individual User Activities\n");
    // The dates come from the log as its lines hold them.
    writeFormat(page.report, "                    for the period %s through %s.\n",
                shownName(totals.firstDate).c_str(), shownName(totals.lastDate).c_str());
    writeFormat(page.report, "                    Produced on  %d/%d/%02d  at  %02d:%02d:%02d.\n\n",
                clock.month, clock.day, clock.yearsSince1900 % 100, clock.hour, clock.minute,
                clock.second);
    // One more empty line before the columns; the head sets no line count, which writeCallerTable
    // does.
    writeText(page.report, "\n");
}

}  // namespace

void writeUserReport(const Store& store, const WeekFigures& figures, Console& console,
                     TextWriter& report) {
    const UserReportInput input{store, figures};
    ReportPage page{store.settings, console, report, "User Report"};
    writeProgressMark(page, ". . . ");
    // The time shown is the one stored with the figures, not a new clock reading.
    writeHead(input, page, figures.produced);
    writeCallerTable(input, page);
    writeTotals(input, page);
    writeUploads(input, page);
    writeDownloads(input, page);
    writeReportEnd(page, BULLETIN_CTRL_A "\n", FORM_FEED, " ");
    writeProgressMark(page, ". . " AVATAR_COMMAND "\n");
}

}  // namespace calsum
