#pragma once
// The sections of the trends bulletin, and what they share: lines of at most 79 columns,
// a page change where the page is full, with the heading of what goes on after it.
#include <string>
#include <string_view>

#include "history/trend_figures.h"
#include "reports/framing.h"

namespace calsum {

inline constexpr int kTrendsWidth = 79;

// "The Board's Last Weeks -- page 2" between an empty line before and after.
inline constexpr PageHeader kTrendsPageHeader{"\n", "\n\n"};
inline constexpr int kTrendsPageHeaderLines = 4;

// A figure in at most room characters: with its decimals, else without them, else in
// thousands, millions, ... ("12k"), so that no line grows past its columns.
std::string fitted(double value, std::size_t room, int places = 0);

// A heading over lines of its own: its text (green in a bulletin), then a rule (light
// red) and the lines under it (yellow). Written again after a page change.
void writeListHeading(ReportPage& page, std::string_view heading);
// A page change when the page holds no more lines, the heading written again after it.
void breakPageIfFull(ReportPage& page, std::string_view heading);
// Before a section of lines that belong together: a new page when they would not fit on
// this one; whether it came.
bool breakPageForSection(ReportPage& page, int lines);

// The last periods of the unit, newest first, with a bar of their calls.
void writeTrendsTable(ReportPage& page, const TrendFigures& trends);
// This period's callers with the most minutes, its most downloaded files, and what the
// history holds.
void writeTopLists(ReportPage& page, const TrendFigures& trends);

}  // namespace calsum
