#include <cinttypes>

#include "core/banner.h"
#include "core/numbers.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "reports/framing.h"
#include "reports/system_sections.h"

namespace calsum {
namespace {

constexpr char kFormFeed = '\x0c';
constexpr const char* kPercentHourLabels =
    "      0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19 20 21 22 23\n";
constexpr const char* kMinutesHourLabels =
    "       0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19 20 21 22 23\n";

void writeHead(const Store& store, TextWriter& report, const ClockReading& now) {
    const ReportSettings& settings = store.settings;
    if (settings.bulletinMode) {
        writeText(report, "\x0c \x0b \x16\x01\x0e ");
        if (hasFollowOnFile(settings))
            writeFormat(report,
                        " \x0f"
                        "F%s \n",
                        settings.followOnFile.c_str());
    }
    writeBannerLines(report);
    if (settings.bulletinMode)
        writeText(report, "\x16\x01\x0f ");
    writeTitleLine(report, settings.reportTitle);
    writeText(report, settings.bulletinMode ? "\x16\x01\x02\n" : "\n");
    writeFormat(report, "      Report for the days %2s through %2s", store.totals.firstDate.c_str(),
                store.totals.lastDate.c_str());
    writeFormat(report, " for a total of %3d days.\n", store.totals.dayCount);
    writeFormat(report, "                     Produced on  %d/%d/%d  at  %02d:%02d:%02d\n\n",
                now.month, now.day, now.yearsSince1900, now.hour, now.minute, now.second);
}

float percentOfCapacity(int32_t minutes, int32_t capacity) {
    if (capacity == 0)
        return 0.0f;
    float share = static_cast<float>(static_cast<double>(minutes) / capacity);
    return static_cast<float>(static_cast<double>(share) * 100.0);
}

// Carries the excess minutes on, then fills the percentages and the busiest hour.
void computeHourlyUse(Store& store) {
    HourlyUsage& hourly = store.hourly;
    int32_t capacity = hourCapacity(store.settings.callsPerHour, store.totals.dayCount);
    carryExcessMinutes(hourly.minutesPerHour, capacity);
    int32_t busiest = 0;
    for (std::size_t hour = 0; hour < hourly.minutesPerHour.size(); ++hour) {
        int32_t minutes = hourly.minutesPerHour[hour];
        hourly.percentPerHour[hour] = percentOfCapacity(minutes, capacity);
        if (hour >= 1 && minutes > hourly.minutesPerHour[hour - 1] &&
            minutes > hourly.minutesPerHour[static_cast<std::size_t>(busiest)])
            busiest = static_cast<int32_t>(hour);
    }
    store.totals.busiestHour = busiest;
}

void appendCell(std::string& row, bool filled, char bar) {
    if (filled) {
        row += ' ';
        row += bar;
        row += ' ';
    } else {
        row += "   ";
    }
}

char percentBar(int rowValue, const GraphChars& chars) {
    if (rowValue >= 65)
        return chars.barHigh;
    if (rowValue >= 35)
        return chars.barMid;
    return chars.barLow;
}

// In bulletin mode each row end sets the colour of the band below it.
const char* percentRowEnd(int rowValue, bool bulletinMode) {
    if (!bulletinMode)
        return "\n";
    if (rowValue >= 70)
        return "\x16\x01\x0c\n";
    if (rowValue >= 40)
        return "\x16\x01\x02\n";
    if (rowValue == 35)
        return "\x16\x01\x01 \n";
    return "\x16\x01\x01\n";
}

void writeAxis(TextWriter& report, const char* indent, const GraphChars& chars) {
    writeText(report, indent);
    writeText(report, std::string(1, chars.cornerLeft));
    writeRule(report, chars.horizontal, 72);
    writeText(report, std::string(1, chars.cornerRight));
}

void writePercentGraph(Store& store, TextWriter& report) {
    const ReportSettings& settings = store.settings;
    const GraphChars& chars = settings.graphChars;
    writeText(report, "\n                        Percentage of use per hour\n\n");
    if (settings.bulletinMode)
        writeFormat(report, "\x16\x01\x0e \x0b \x01 %c \x16\x01\x0c\n", kFormFeed);
    else
        writeText(report, "\n");
    writeText(report, " %\n");
    for (int rowValue = 100; rowValue > 0; rowValue -= 5) {
        std::string row = formatText("%3d %c", rowValue, chars.vertical);
        for (float percent : store.hourly.percentPerHour)
            appendCell(row, percent >= static_cast<float>(rowValue), percentBar(rowValue, chars));
        row += chars.vertical;
        row += percentRowEnd(rowValue, settings.bulletinMode);
        writeText(report, row);
    }
    writeAxis(report, "    ", chars);
    writeText(report, settings.bulletinMode ? "\x16\x01\x0f\n" : "\n");
    writeText(report, kPercentHourLabels);
    if (settings.bulletinMode)
        writeText(report, "\n\x16\x01\x0e \x01");
    consoleWrite(store.console, ". . . ");
    writeText(report, "\n");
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
    if (totals.totalCalls > 0) {
        totals.averageCallMinutes =
            toSingle(static_cast<double>(totals.totalMinutes) / totals.totalCalls);
        writeFormat(report,
                    "                                 Average call duration       : %#5.2f Min.\n",
                    static_cast<double>(totals.averageCallMinutes));
        // Uses the calls per hour with their fraction, unlike the hour capacity.
        float possible =
            toSingle(static_cast<double>(settings.hoursPerDay) * settings.callsPerHour);
        possible = toSingle(static_cast<double>(possible) * totals.dayCount);
        float used = toSingle(static_cast<double>(totals.totalCalls) * totals.averageCallMinutes);
        float ratio = possible == 0.0f ? 0.0f : toSingle(static_cast<double>(used) / possible);
        ratio = toSingle(static_cast<double>(ratio) * 100.0);
        writeFormat(report,
                    "                                 Utilization of the BBS      : %#5.2f %%\n",
                    static_cast<double>(ratio));
    } else {
        writeText(report,
                  "                                    No calls reported during this time\n");
    }
    writeText(report, "\n\n");
}

double perDay(int32_t count, int32_t dayCount) {
    return dayCount == 0 ? 0.0 : static_cast<double>(count) / dayCount;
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
        writeText(report, "\x16\x01\x02\n");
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
        writeFormat(report, "\n\x16\x01\x0e \x04 %c \x05 \x16\x01\x02", kFormFeed);
    else
        writeText(report, "\x0c");
    writeFormat(report, "\n%sSystem Report -- page %d\n", kDescriptionLine, page.pageNumber);
    if (store.settings.bulletinMode)
        writeText(report, "\x16\x01\x0b ");
    consoleWrite(store.console, ". . . ");
}

void writeMinutesGraph(Store& store, TextWriter& report) {
    const GraphChars& chars = store.settings.graphChars;
    const auto& minutes = store.hourly.minutesPerHour;
    int32_t busiestMinutes = minutes[static_cast<std::size_t>(store.totals.busiestHour)];
    if (busiestMinutes < 450)
        writeText(report, "\n\n");
    writeText(report, "                           Number of Minutes called per Hour\n");
    writeText(report, "Minutes\n");
    int64_t firstRow = int64_t{busiestMinutes} + 15;
    int64_t step = minutesGraphStep(firstRow, store.totals.dayCount);
    for (int64_t rowValue = firstRow; rowValue > 0; rowValue -= step) {
        std::string row = formatText("%4" PRId64 " %c", rowValue, chars.vertical);
        for (int32_t hourMinutes : minutes) appendCell(row, hourMinutes >= rowValue, chars.barHigh);
        row += chars.vertical;
        row += '\n';
        writeText(report, row);
    }
    writeAxis(report, "     ", chars);
    writeText(report, "\n");
    writeText(report, kMinutesHourLabels);
    writeText(report, "\n");
    consoleWrite(store.console, ". . . ");
}

}  // namespace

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
