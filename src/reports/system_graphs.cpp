/*
 * Draws two bar charts over the 24 hours of the day as lines of text, from the highest value down.
 * Each row stands for one value, and an hour gets a bar there when its figure reaches that value,
 * so the bars grow solid from the axis. The percentage graph has fixed rows, while the minutes
 * graph fits its top row to the busiest hour and its step to the days covered. Both write straight
 * to the report and leave the page state alone.
 */
#include <array>
#include <cstdint>
#include <string>

#include "reports/framing.h"
#include "reports/system_sections.h"
#include "text/bulletin_codes.h"
#include "text/format.h"

namespace calsum {
namespace {

constexpr const char* kPercentHourLabels =
    "      0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19 20 21 22 23\n";
constexpr const char* kMinutesHourLabels =
    "       0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19 20 21 22 23\n";

// Three characters an hour: the bar between blanks where the hour reaches the row's value.
template <typename Value, std::size_t Hours, typename Limit>
void appendCells(std::string& row, const std::array<Value, Hours>& hours, Limit rowValue,
                 char bar) {
    for (const Value value : hours) {
        row += ' ';
        // Reaching the value is enough: an hour at 12 percent has bars on rows 10 and 5, and one
        // below 5 percent has none.
        row += value >= rowValue ? bar : ' ';
        row += ' ';
    }
}

char percentBar(int rowValue, const GraphChars& chars) {
    // Rows 100 to 65 use the high bar, 60 to 35 the middle one and 30 to 5 the low one.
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
    // These limits lie one row above those of percentBar, because a row end colours the row below.
    // The end of row 70 still sets light red for row 65, the last high one; the end of row 65 sets
    // green for row 60.
    if (rowValue >= 70)
        return AVATAR_LIGHT_RED "\n";
    if (rowValue >= 40)
        return AVATAR_GREEN "\n";
    if (rowValue == 35)
        return AVATAR_BLUE " \n";
    return AVATAR_BLUE "\n";
}

void writeAxis(TextWriter& report, const char* indent, const GraphChars& chars) {
    writeText(report, indent);
    writeText(report, std::string(1, chars.cornerLeft));
    // 24 hours of 3 characters make 72, so a change to the cell width must change this and the
    // hour labels too. The indent is as wide as the row's number and blank, which puts the corners
    // in line with the vertical edges.
    writeRule(report, chars.horizontal, 72);
    writeText(report, std::string(1, chars.cornerRight));
}

}  // namespace

void writePercentGraph(const SystemReportInput& input, TextWriter& report) {
    const ReportSettings& settings = input.store.settings;
    const GraphChars& chars = settings.graphChars;
    writeText(report, "\n                        Percentage of use per hour\n\n");
    // The light red set here colours the top rows, as no row end comes before row 100.
    if (settings.bulletinMode)
        writeFormat(report,
                    AVATAR_YELLOW " " BULLETIN_CTRL_K " " BULLETIN_CTRL_A " %c " AVATAR_LIGHT_RED
                                  "\n",
                    kFormFeed);
    else
        writeText(report, "\n");
    writeText(report, " %\n");
    for (int rowValue = 100; rowValue > 0; rowValue -= 5) {
        std::string row = formatText("%3d %c", rowValue, chars.vertical);
        appendCells(row, input.figures.hours.percent, static_cast<float>(rowValue),
                    percentBar(rowValue, chars));
        row += chars.vertical;
        row += percentRowEnd(rowValue, settings.bulletinMode);
        writeText(report, row);
    }
    writeAxis(report, "    ", chars);
    writeText(report, settings.bulletinMode ? AVATAR_WHITE "\n" : "\n");
    writeText(report, kPercentHourLabels);
    if (settings.bulletinMode)
        writeText(report, "\n" AVATAR_YELLOW " " BULLETIN_CTRL_A);
    consoleWrite(input.console, ". . . ");
    writeText(report, "\n");
}

void writeMinutesGraph(const SystemReportInput& input, TextWriter& report) {
    const GraphChars& chars = input.store.settings.graphChars;
    const HourlyFigures& hours = input.figures.hours;
    const auto& minutes = hours.minutes;
    // The index is not checked, so busiestHour must be a valid hour even when no minutes were
    // logged.
    int32_t busiestMinutes = minutes[static_cast<std::size_t>(hours.busiestHour)];
    if (busiestMinutes < 450)
        writeText(report, "\n\n");
    writeText(report, "                           Number of Minutes called per Hour\n");
    writeText(report, "Minutes\n");
    // Starts 15 above the busiest hour, which leaves free space over the tallest bar. The sum is
    // made in 64 bits so that it cannot overflow.
    int64_t firstRow = int64_t{busiestMinutes} + 15;
    // The step is at least 5, so the loop ends, and it widens for huge values to limit the rows.
    // With 100 busiest minutes over 7 days, the rows run 115, 100, 85 and so on down to 10.
    int64_t step = minutesGraphStep(firstRow, input.store.totals.dayCount);
    for (int64_t rowValue = firstRow; rowValue > 0; rowValue -= step) {
        std::string row = formatText("%4lld %c", static_cast<long long>(rowValue), chars.vertical);
        appendCells(row, minutes, int64_t{rowValue}, chars.barHigh);
        row += chars.vertical;
        row += '\n';
        writeText(report, row);
    }
    writeAxis(report, "     ", chars);
    writeText(report, "\n");
    writeText(report, kMinutesHourLabels);
    writeText(report, "\n");
    consoleWrite(input.console, ". . . ");
}

}  // namespace calsum
