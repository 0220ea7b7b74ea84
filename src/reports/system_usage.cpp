/*
 * Writes the first half of the system report: page 1 with its head, the percentage graph and the
 * usage figures, then page 2 with the minutes graph. The numbers arrive ready made, raw counts
 * from the store's totals and derived ones from the week figures, and are only formatted here. The
 * head and the page change need the ReportPage; the other sections write to its report directly.
 * Nothing here counts lines, so the page breaks are fixed, and the file tables set the line count
 * for themselves.
 */
#include "reports/framing.h"
#include "reports/system_sections.h"
#include "text/bulletin_codes.h"

namespace calsum {
namespace {

void writeHead(const Store& store, ReportPage& page, const ClockReading& now) {
    const ReportSettings& settings = store.settings;
    // Built in both modes, but writeHeadBlock leaves these bytes out of a plain report, the
    // follow-on mark included.
    std::string opening = FORM_FEED " " BULLETIN_CTRL_K " " AVATAR_YELLOW " ";
    if (hasFollowOnFile(settings))
        opening += " " FOLLOW_ON_MARK "F" + settings.followOnFile + " \n";
    // HeadBytes holds views, not copies, so the opening string has to live until this call
    // returns.
    writeHeadBlock(page, {opening, AVATAR_WHITE " ", AVATAR_GREEN});
    TextWriter& report = page.report;
    // The dates come from the log as its lines hold them.
    writeFormat(report, "      Report for the days %2s through %2s",
                shownName(store.totals.firstDate).c_str(),
                shownName(store.totals.lastDate).c_str());
    writeFormat(report, " for a total of %3d days.\n", store.totals.dayCount);
    // The remainder gives a two-digit year: 105 years since 1900 is 2005 and prints as 05.
    writeFormat(report, "                     Produced on  %d/%d/%02d  at  %02d:%02d:%02d\n\n",
                now.month, now.day, now.yearsSince1900 % 100, now.hour, now.minute, now.second);
}

void writeStatistics(const SystemReportInput& input, TextWriter& report) {
    const ReportSettings& settings = input.store.settings;
    const RunTotals& totals = input.store.totals;
    writeFormat(report, "Statistics based on the board being available for %2.1f hours per day\n",
                static_cast<double>(settings.hoursPerDay));
    writeFormat(report, "with a total of %2.1f calls possible per hour.\n\n\n",
                static_cast<double>(settings.callsPerHour));
    writeFormat(report, "Total number of calls: %5d ", input.figures.systemReportCalls);
    writeFormat(report, "    Total minutes BBS was in use: %5d Min.\n", totals.totalMinutes);
    const UsageFigures& usage = input.figures.systemReportUsage;
    // The average and the utilisation are read only when calls were reported; otherwise a single
    // line stands in for both.
    if (usage.callsReported) {
        writeFormat(report,
                    "                                 Average call duration       : %#5.2f Min.\n",
                    static_cast<double>(usage.averageCallMinutes));
        writeFormat(report,
                    "                                 Utilization of the BBS      : %#5.2f %%\n",
                    static_cast<double>(usage.utilisationPercent));
    } else {
        writeText(report,
                  "                                    No calls reported during this time\n");
    }
    writeText(report, "\n\n");
}

void writeFileTransactions(const SystemReportInput& input, TextWriter& report) {
    const Store& store = input.store;
    const RunTotals& totals = store.totals;
    writeText(report, "                  File transactions       Average per day\n");
    writeText(report, "                  ");
    // 39 is the width of the heading above, from "File" to "day", so the two must change together.
    writeRule(report, store.settings.graphChars.horizontal, 39);
    writeText(report, "\n");
    writeFormat(report, "                  Downloads:  %3d               %#5.2f\n",
                totals.downloads, input.figures.downloadsPerDay);
    writeFormat(report, "                  Uploads  :  %3d               %#5.2f\n", totals.uploads,
                input.figures.uploadsPerDay);
    writeText(report, "\n\n");
    // Sets the colour for the lines on new calls and the busiest hour, which write none of their
    // own.
    if (store.settings.bulletinMode)
        writeText(report, AVATAR_GREEN "\n");
}

void writeCallsAndBusiestHour(const SystemReportInput& input, TextWriter& report) {
    writeFormat(report, "Number of new calls: %d \n", input.store.totals.newCalls);
    // The hour is shown as a clock time by adding two zeros: 9 becomes 0900, 14 becomes 1400 and
    // midnight 0000.
    const int32_t busiest = input.figures.hours.busiestHour;
    writeFormat(report,
                busiest < 10 ? "Busiest hour was   : 0%d00\n" : "Busiest hour was   : %d00\n",
                busiest);
}

void writePageTwo(const SystemReportInput& input, ReportPage& page) {
    changePage(page,
               "\n" AVATAR_YELLOW " " BULLETIN_CTRL_D " " FORM_FEED " " BULLETIN_CTRL_E
               " " AVATAR_GREEN,
               FORM_FEED, {"\n", "\n"});
    // Gives the minutes graph its colour, since that graph writes no colour bytes in either mode.
    writeInBulletin(page, AVATAR_LIGHT_CYAN " ");
    consoleWrite(input.console, ". . . ");
}

}  // namespace

void writeUsageStatistics(const SystemReportInput& input, ReportPage& page) {
    consoleWrite(input.console, ". . . ");
    writeHead(input.store, page, input.figures.produced);
    writePercentGraph(input, page.report);
    writeStatistics(input, page.report);
    writeFileTransactions(input, page.report);
    writeCallsAndBusiestHour(input, page.report);
    // Has to come before the minutes graph, which receives only the writer and so cannot change
    // the page itself. The page number goes from 1 to 2 here, and the download table then opens
    // page 3.
    writePageTwo(input, page);
    writeMinutesGraph(input, page.report);
}

}  // namespace calsum
