/*
 * Writes the trends bulletin from its head to its closing bytes and holds the paging rules its
 * sections use. writeTrendsReport creates one ReportPage and passes it through the head, the table
 * and the lists in the order they appear on paper, so the line count set by the head runs on
 * through all of them.
 */
#include "reports/trends_report.h"

#include "reports/trends_sections.h"
#include "text/ascii.h"
#include "text/bulletin_codes.h"

namespace calsum {
namespace {

const char* headingOf(TrendUnit unit) {
    switch (unit) {
        case TrendUnit::week:
            return "The Board's Last Weeks";
        case TrendUnit::month:
            return "The Board's Last Months";
        case TrendUnit::other:
            break;
    }
    // Reached for the unit other, and for a value outside the enumeration.
    return "The Board's Last Periods";
}

// As the user report's head, with the bulletin's heading.
void writeHead(ReportPage& page, const RunTotals& totals, const ClockReading& clock) {
    writeHeadBlock(page, {FORM_FEED " " AVATAR_GREEN "\n", AVATAR_WHITE, AVATAR_LIGHT_RED});
    writeFormat(page.report, "                    %s\n", page.heading);
    writeFormat(page.report, "                    for the period %s through %s.\n",
                shownName(totals.firstDate).c_str(), shownName(totals.lastDate).c_str());
    // The remainder turns 124 years since 1900 into 24, and 100 into 00.
    writeFormat(page.report, "                    Produced on  %d/%d/%02d  at  %02d:%02d:%02d.\n\n",
                clock.month, clock.day, clock.yearsSince1900 % 100, clock.hour, clock.minute,
                clock.second);
    // Set outright, so the numbers have to change together with the lines of the head.
    page.lineCount = isBulletin(page) ? 10 : 9;
}

// The user report's page break inside a list.
void changeTrendsPage(ReportPage& page) {
    changePage(page, BULLETIN_CTRL_D " " FORM_FEED " " AVATAR_GREEN, FORM_FEED, kTrendsPageHeader);
    page.lineCount = kTrendsPageHeaderLines;
}

}  // namespace

void writeListHeading(ReportPage& page, std::string_view heading) {
    writeInBulletin(page, AVATAR_GREEN);
    writeText(page.report, heading);
    writeByMode(page, AVATAR_LIGHT_RED "\n", "\n");
    writeHorizontalRule(page, kTrendsWidth);
    writeByMode(page, AVATAR_YELLOW "\n", "\n");
    // One count for the heading and one for the rule under it.
    countLine(page);
    countLine(page);
}

void breakPageIfFull(ReportPage& page, std::string_view heading) {
    if (!pageIsFull(page))
        return;
    // The count restarts at the header's lines before writeListHeading adds its own two, so the
    // order matters.
    changeTrendsPage(page);
    writeListHeading(page, heading);
}

bool breakPageForSection(ReportPage& page, int lines) {
    // With 60 lines per page and 4 wanted, a count of 56 still fits and 57 changes the page.
    if (page.lineCount + lines <= page.settings.linesPerPage)
        return false;
    // No heading is repeated here, because the section that follows writes its own.
    changeTrendsPage(page);
    return true;
}

void writeTrendsReport(const Store& store, const TrendFigures& trends, const ClockReading& clock,
                       Console& console, TextWriter& report) {
    ReportPage page{store.settings, console, report, headingOf(trends.unit)};
    writeProgressMark(page, ". . . ");
    writeHead(page, store.totals, clock);
    writeTrendsTable(page, trends);
    writeProgressMark(page, ". . . ");
    writeTopLists(page, trends);
    writeReportEnd(page, BULLETIN_CTRL_A "\n", FORM_FEED, " ");
    writeProgressMark(page, ". . " AVATAR_COMMAND "\n");
}

}  // namespace calsum
