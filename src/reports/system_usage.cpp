#include "core/banner.h"
#include "core/numbers.h"
#include "platform/clock.h"
#include "reports/framing.h"
#include "reports/system_sections.h"
#include "text/bulletin_codes.h"

namespace calsum {
namespace {

void writeHead(const Store& store, TextWriter& report, const ClockReading& now) {
    const ReportSettings& settings = store.settings;
    if (settings.bulletinMode) {
        writeText(report, FORM_FEED " " BULLETIN_CTRL_K " " AVATAR_YELLOW " ");
        if (hasFollowOnFile(settings))
            writeFormat(report, " %cF%s \n", kFollowOnMark, settings.followOnFile.c_str());
    }
    writeBannerLines(report);
    if (settings.bulletinMode)
        writeText(report, AVATAR_WHITE " ");
    writeTitleLine(report, settings.reportTitle);
    writeText(report, settings.bulletinMode ? AVATAR_GREEN "\n" : "\n");
    writeFormat(report, "      Report for the days %2s through %2s", store.totals.firstDate.c_str(),
                store.totals.lastDate.c_str());
    writeFormat(report, " for a total of %3d days.\n", store.totals.dayCount);
    writeFormat(report, "                     Produced on  %d/%d/%02d  at  %02d:%02d:%02d\n\n",
                now.month, now.day, now.yearsSince1900 % 100, now.hour, now.minute, now.second);
}

void writeStatistics(Store& store, TextWriter& report) {
    const ReportSettings& settings = store.settings;
    RunTotals& totals = store.totals;
    writeFormat(report, "Statistics based on the board being available for %2.1f hours per day\n",
                static_cast<double>(settings.hoursPerDay));
    writeFormat(report, "with a total of %2.1f calls possible per hour.\n\n\n",
                static_cast<double>(settings.callsPerHour));
    writeFormat(report, "Total number of calls: %5d ", totals.totalCalls);
    writeFormat(report, "    Total minutes BBS was in use: %5d Min.\n", totals.totalMinutes);
    const UsageFigures usage =
        usageFigures(totals.totalCalls, totals.totalMinutes, settings, totals.dayCount);
    if (usage.callsReported) {
        totals.averageCallMinutes = usage.averageCallMinutes;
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

void writeFileTransactions(const Store& store, TextWriter& report) {
    const RunTotals& totals = store.totals;
    writeText(report, "                  File transactions       Average per day\n");
    writeText(report, "                  ");
    writeRule(report, store.settings.graphChars.horizontal, 39);
    writeText(report, "\n");
    writeFormat(report, "                  Downloads:  %3d               %#5.2f\n",
                totals.downloads, perDay(totals.downloads, totals.dayCount));
    writeFormat(report, "                  Uploads  :  %3d               %#5.2f\n", totals.uploads,
                perDay(totals.uploads, totals.dayCount));
    writeText(report, "\n\n");
    if (store.settings.bulletinMode)
        writeText(report, AVATAR_GREEN "\n");
}

void writeCallsAndBusiestHour(const Store& store, TextWriter& report) {
    writeFormat(report, "Number of new calls: %d \n", store.totals.newCalls);
    int32_t busiest = store.totals.busiestHour;
    writeFormat(report,
                busiest < 10 ? "Busiest hour was   : 0%d00\n" : "Busiest hour was   : %d00\n",
                busiest);
}

void writePageTwo(Store& store, TextWriter& report, SystemPage& page) {
    page.pageNumber = 2;
    if (store.settings.bulletinMode)
        writeFormat(report,
                    "\n" AVATAR_YELLOW " " BULLETIN_CTRL_D " %c " BULLETIN_CTRL_E " " AVATAR_GREEN,
                    kFormFeed);
    else
        writeText(report, FORM_FEED);
    writeFormat(report, "\n%sSystem Report -- page %d\n", kDescriptionLine, page.pageNumber);
    if (store.settings.bulletinMode)
        writeText(report, AVATAR_LIGHT_CYAN " ");
    consoleWrite(store.console, ". . . ");
}

}  // namespace

UsageFigures usageFigures(int32_t totalCalls, int32_t totalMinutes, const ReportSettings& settings,
                          int32_t dayCount) {
    UsageFigures usage;
    if (totalCalls <= 0)
        return usage;
    usage.callsReported = true;
    usage.averageCallMinutes = toSingle(static_cast<double>(totalMinutes) / totalCalls);
    // Uses the calls per hour with their fraction, unlike the hour capacity.
    float possible = toSingle(static_cast<double>(settings.hoursPerDay) * settings.callsPerHour);
    possible = toSingle(static_cast<double>(possible) * dayCount);
    const float used = toSingle(static_cast<double>(totalCalls) * usage.averageCallMinutes);
    const float ratio = possible == 0.0f ? 0.0f : toSingle(static_cast<double>(used) / possible);
    usage.utilisationPercent = toSingle(static_cast<double>(ratio) * 100.0);
    return usage;
}

double perDay(int32_t count, int32_t dayCount) {
    return dayCount == 0 ? 0.0 : static_cast<double>(count) / dayCount;
}

void writeUsageStatistics(Store& store, TextWriter& report, SystemPage& page) {
    ClockReading now = readClock();
    consoleWrite(store.console, ". . . ");
    writeHead(store, report, now);
    computeHourlyUse(store);
    writePercentGraph(store, report);
    writeStatistics(store, report);
    writeFileTransactions(store, report);
    writeCallsAndBusiestHour(store, report);
    writePageTwo(store, report, page);
    writeMinutesGraph(store, report);
}

}  // namespace calsum
