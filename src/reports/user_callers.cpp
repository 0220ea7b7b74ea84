#include "reports/user_callers.h"

#include <algorithm>
#include <string>

#include "core/numbers.h"
#include "reports/figures.h"
#include "reports/framing.h"
#include "text/bulletin_codes.h"
#include "text/format.h"

namespace calsum {
namespace {

constexpr const char* kColumnHeading =
    "User's Name            Total  Calls  Calls  Avg-time  DL   UL  Custom    Net\n"
    "                      minutes  this    to     for              welcome  charges\n"
    "                        this report   date this report";

void writeColumnHeading(UserReportPage& page, bool withProgressMark) {
    writeText(page.report, kColumnHeading);
    if (withProgressMark)
        writeProgressMark(page, ". . . ");
    writeByMode(page, AVATAR_LIGHT_RED "\n", "\n");
    writeHorizontalRule(page, 79);
    writeByMode(page, AVATAR_YELLOW " \n", "\n");
}

void writeRowPiece(TextWriter& report, std::string piece) {
    zerosToDashes(piece);
    writeText(report, piece);
}

// The average stands apart from the dash rewrite, so its zeros always show.
void writeCallerRow(UserReportPage& page, const UserRecord& user) {
    writeRowPiece(page.report,
                  formatText("%-20s   %4d  %4d    %4d ", shownName(user.name).c_str(),
                             user.minutesThisReport, user.callsThisReport, user.callsToDate));
    if (user.callsThisReport > 0)
        writeFormat(page.report, "  %#6.2f ", static_cast<double>(user.averageMinutes));
    else
        writeText(page.report, "      -   ");
    writeRowPiece(page.report, formatText(" %4d %4d %4d     %4d \n", user.downloadCount,
                                          user.uploadCount, user.customWelcomes, user.netCharges));
}

void breakCallerPage(UserReportPage& page) {
    changePage(page,
               AVATAR_GREEN " \n\n" BULLETIN_CTRL_A " " BULLETIN_CTRL_K " " FORM_FEED
                            " " BULLETIN_CTRL_E " " AVATAR_GREEN,
               "\n\n" FORM_FEED "\n", PageHeader::parenthesised);
    writeColumnHeading(page, false);
    page.lineCount = 8;
}

}  // namespace

CallerSlot classifyCallerSlot(const UserRecord& user) {
    if (user.minutesThisReport == 0)
        return CallerSlot::incompleteLogon;
    if (user.name.empty())
        return CallerSlot::unnamedCall;
    return CallerSlot::listed;
}

CallerTableTally tallyCallerTable(const Store& store) {
    CallerTableTally tally;
    tally.callTotal = store.totals.totalCalls;
    const int32_t lastSlot =
        std::min(store.highestUser, static_cast<int32_t>(store.userTable.size()) - 1);
    for (int32_t slot = 0; slot <= lastSlot; ++slot) {
        const UserRecord& user = *store.userTable[static_cast<std::size_t>(slot)];
        const CallerSlot kind = classifyCallerSlot(user);
        if (kind == CallerSlot::unnamedCall)
            addSaturated(tally.callTotal, -1);
        if (kind != CallerSlot::listed)
            addSaturated(tally.incompleteLogons, 1);
    }
    return tally;
}

int32_t writeCallerTable(UserReportPage& page) {
    Store& store = page.store;
    writeInBulletin(page, AVATAR_GREEN);
    writeColumnHeading(page, true);
    page.lineCount = 15;
    // The call total is lowered for the unnamed slots before the totals line shows it.
    const CallerTableTally tally = tallyCallerTable(store);
    store.totals.totalCalls = tally.callTotal;
    for (int32_t slot = 0; slot <= store.highestUser; ++slot) {
        const UserRecord& user = userAt(store, slot);
        if (classifyCallerSlot(user) == CallerSlot::listed) {
            writeCallerRow(page, user);
            countLine(page);
        }
        // No break for the last few slots: the final page may run two rows long.
        if (pageIsFull(page) && slot <= store.highestUser - 3)
            breakCallerPage(page);
    }
    return tally.incompleteLogons;
}

void writeTotals(UserReportPage& page, int32_t incompleteLogons) {
    const RunTotals& totals = page.store.totals;
    writeProgressMark(page, ". . . ");
    writeInBulletin(page, AVATAR_LIGHT_RED);
    writeHorizontalRule(page, 76);
    writeInBulletin(page, AVATAR_WHITE);
    writeText(page.report, "\n");
    double average = totals.totalCalls > 0 ? static_cast<double>(totals.totalMinutes) /
                                                 static_cast<double>(totals.totalCalls)
                                           : 0.0;
    writeFormat(page.report,
                "Totals:               %5d  %4d     ---    %#5.2f    %3d %3d  ---     %4d",
                totals.totalMinutes, totals.totalCalls, average, totals.downloads, totals.uploads,
                totals.totalNetCharges);
    writeByMode(page, " " AVATAR_CYAN "\n", "\n");
    writeFormat(page.report, "\n(Incomplete logons: %2d)\n", incompleteLogons);
    writeProgressMark(page, ". . . ");
}

}  // namespace calsum
