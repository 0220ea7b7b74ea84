/*
 * Writes the user report's caller table and the totals under it. The rows follow the sorted
 * callerOrder, whose entries are slots into the user table, and the line count in the shared page
 * decides when the columns are written again on a new page. The totals come from figures worked
 * out beforehand, not from the rows printed.
 */
#include <string>

#include "figures/formulas.h"
#include "reports/framing.h"
#include "reports/user_sections.h"
#include "text/bulletin_codes.h"
#include "text/format.h"

namespace calsum {
namespace {

// The last line has no line feed, so that writeColumnHeading can put a progress mark and the
// colour change before it.
constexpr const char* kColumnHeading =
    "User's Name            Total  Calls  Calls  Avg-time  DL   UL  Custom    Net\n"
    "                      minutes  this    to     for              welcome  charges\n"
    "                        this report   date this report";

void writeColumnHeading(ReportPage& page, bool withProgressMark) {
    writeText(page.report, kColumnHeading);
    if (withProgressMark)
        writeProgressMark(page, ". . . ");
    writeByMode(page, AVATAR_LIGHT_RED "\n", "\n");
    writeHorizontalRule(page, 79);
    writeByMode(page, AVATAR_YELLOW " \n", "\n");
}

// Takes its own copy, because zerosToDashes rewrites the text in place.
void writeRowPiece(TextWriter& report, std::string piece) {
    zerosToDashes(piece);
    writeText(report, piece);
}

// The average stands apart from the dash rewrite, so its zeros always show.
void writeCallerRow(ReportPage& page, const UserRecord& user, float averageMinutes) {
    writeRowPiece(page.report,
                  formatText("%-20s   %4d  %4d    %4d ", shownName(user.name).c_str(),
                             user.minutesThisReport, user.callsThisReport, user.callsToDate));
    // Without calls in this report there is no average to show, so a dash stands in its place.
    if (user.callsThisReport > 0)
        writeFormat(page.report, "  %#6.2f ", static_cast<double>(averageMinutes));
    else
        writeText(page.report, "      -   ");
    writeRowPiece(page.report, formatText(" %4d %4d %4d     %4d \n", user.downloadCount,
                                          user.uploadCount, user.customWelcomes, user.netCharges));
}

void breakCallerPage(ReportPage& page) {
    changePage(page,
               AVATAR_GREEN " \n\n" BULLETIN_CTRL_A " " BULLETIN_CTRL_K " " FORM_FEED
                            " " BULLETIN_CTRL_E " " AVATAR_GREEN,
               "\n\n" FORM_FEED "\n", kCallerPageHeader);
    writeColumnHeading(page, false);
    page.lineCount = 8;
}

}  // namespace

void writeCallerTable(const UserReportInput& input, ReportPage& page) {
    const Store& store = input.store;
    const WeekFigures& figures = input.figures;
    writeInBulletin(page, AVATAR_GREEN);
    writeColumnHeading(page, true);
    // Stands for the report head and the column heading together, as the head leaves the count
    // alone.
    page.lineCount = 15;
    // With highestUser at 100, row 97 is the last that may change the page; a page that fills at
    // row 98 also takes rows 99 and 100. Slots that are not listed print and count nothing.
    for (std::size_t row = 0; row < figures.callerOrder.size(); ++row) {
        // The averages are indexed by slot, like the user table, and not by the row in the sorted
        // order.
        const std::size_t slot = figures.callerOrder[row];
        const UserRecord& user = *store.userTable[slot];
        if (classifyCallerSlot(user) == CallerSlot::listed) {
            writeCallerRow(page, user, figures.averageMinutes[slot]);
            countLine(page);
        }
        // No break for the last few slots: the final page may run two rows long.
        if (pageIsFull(page) && static_cast<int32_t>(row) <= store.highestUser - 3)
            breakCallerPage(page);
    }
}

// Counts no lines: writeUploads comes next, opens a new page and sets the count itself.
void writeTotals(const UserReportInput& input, ReportPage& page) {
    const RunTotals& totals = input.store.totals;
    const CallerTableTally& callers = input.figures.callers;
    writeProgressMark(page, ". . . ");
    writeInBulletin(page, AVATAR_LIGHT_RED);
    writeHorizontalRule(page, 76);
    writeInBulletin(page, AVATAR_WHITE);
    writeText(page.report, "\n");
    writeFormat(page.report,
                "Totals:               %5d  %4d     ---    %#5.2f    %3d %3d  ---     %4d",
                totals.totalMinutes, callers.callTotal, input.figures.totalsAverageMinutes,
                totals.downloads, totals.uploads, totals.totalNetCharges);
    writeByMode(page, " " AVATAR_CYAN "\n", "\n");
    writeFormat(page.report, "\n(Incomplete logons: %2d)\n", callers.incompleteLogons);
    writeProgressMark(page, ". . . ");
}

}  // namespace calsum
