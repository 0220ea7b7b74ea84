/*
 * Lays out the table of periods, one row each with a bar at its end, and supplies the number
 * shortening that the lists use too. writeTrendsTable formats the heading and the rows with the
 * same column string, so a changed width moves both.
 */
#include <string>

#include "reports/trends_sections.h"
#include "text/format.h"

namespace calsum {
namespace {

// Period, calls, new calls, callers, minutes, downloads, uploads, utilisation: each column
// one wider than its figures may be, the bar after them; 79 columns with a full bar.
constexpr const char* kColumns = "%-13s%6s%5s%8s%8s%6s%5s%7s";

// The row must point to a period, as it is dereferenced unchecked. Callers and utilisation may be
// absent and then show as "n/a" and "-".
std::string rowOf(const TrendRow& row, char bar) {
    const HistoryPeriod& period = *row.period.period;
    std::string line = formatText(
        kColumns, row.period.span.c_str(), fitted(period.calls, 5).c_str(),
        fitted(period.newCalls, 4).c_str(),
        period.callers ? fitted(*period.callers, 7).c_str() : "n/a",
        fitted(period.minutes, 7).c_str(), fitted(period.downloads, 5).c_str(),
        fitted(period.uploads, 4).c_str(),
        period.utilisationPercent ? fitted(*period.utilisationPercent, 6, 2).c_str() : "-");
    // Runs before the bar is appended, so it sees only the columns.
    zerosToDashes(line);
    // Appended piece by piece: GCC 12 warns falsely on a concatenated temporary here.
    if (row.barCells > 0)
        line.append(1, ' ').append(static_cast<std::size_t>(row.barCells), bar);
    return line.append(1, '\n');
}

}  // namespace

// The length is measured on the rounded text: 99999.6 in 5 characters becomes "100000", which is
// too long, and then "100k". With two decimals and room for 6, 1234.56 drops to "1235".
std::string fitted(double value, std::size_t room, int places) {
    std::string text = formatText("%.*f", places, value);
    if (text.size() <= room)
        return text;
    text = formatText("%.0f", value);
    for (const char scale : {'k', 'M', 'G', 'T', 'P', 'E'}) {
        if (text.size() <= room)
            break;
        value /= 1000;
        text = formatText("%.0f%c", value, scale);
    }
    return text;
}

void writeTrendsTable(ReportPage& page, const TrendFigures& trends) {
    const char* first = trends.unit == TrendUnit::week    ? "Week"
                        : trends.unit == TrendUnit::month ? "Month"
                                                          : "Period";
    const std::string heading =
        formatText(kColumns, first, "Calls", "New", "Callers", "Minutes", "DL", "UL", "Util%");
    writeListHeading(page, heading);
    for (const TrendRow& row : trends.table) {
        breakPageIfFull(page, heading);
        writeText(page.report, rowOf(row, page.settings.graphChars.barHigh));
        countLine(page);
    }
    // A single row means there is nothing to compare it with; an empty table gets no note.
    if (trends.table.size() == 1) {
        breakPageIfFull(page, heading);
        writeFormat(page.report, "No earlier %s in the history yet.\n",
                    unitName(trends.unit, false));
        countLine(page);
    }
}

}  // namespace calsum
