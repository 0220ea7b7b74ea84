#pragma once
// The trends of the board's periods, worked out once from the history with this run's
// period in it, for every output that shows them: the periods drawn, their labels, the
// changes the summary shows, the table's bars and the top lists.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "history/history.h"
#include "history/top_lists.h"

namespace calsum {

inline constexpr std::size_t kTrendPeriods = 52;  // the page's charts
inline constexpr std::size_t kTableRows = 13;     // the bulletin's table
inline constexpr int kBarCells = 20;

// Which periods belong together: weeks, months, or periods of any other length.
enum class TrendUnit { week, month, other };

struct TrendPeriod {
    const HistoryPeriod* period = nullptr;  // in the history the figures were made from
    std::string label;                      // "2 Nov", "Nov 2026", "22 Jun"
    std::string span;                       // "02 Nov-08 Nov", "Nov 2026"
    std::string title;                      // "2 Nov to 8 Nov 2026", "Nov 2026"
    bool current = false;                   // this run's period
};

// One figure of this period against one earlier period.
struct FigureChange {
    double difference = 0;          // this period's less the earlier one's
    std::optional<double> percent;  // of the earlier figure; none when that is 0
};

struct PeriodComparison {
    std::string against;  // "the week before", "four weeks before", ...
    std::optional<FigureChange> calls, newCalls, callers, minutes, utilisation, downloadsPerDay,
        uploadsPerDay;  // none where a period lacks the figure
};

struct TrendRow {
    TrendPeriod period;
    int barCells = 0;  // the calls, of kBarCells for the largest calls of the rows
};

struct TrendFigures {
    TrendUnit unit = TrendUnit::other;          // this run's
    const HistoryPeriod* current = nullptr;     // this run's, as the history holds it
    std::vector<TrendPeriod> drawn;             // the last kTrendPeriods of the unit, oldest first
    std::vector<PeriodComparison> comparisons;  // the earlier periods the history holds
    std::vector<TrendRow> table;                // the last kTableRows of the unit, newest first
    std::size_t held = 0;                       // periods of the unit in the history
    std::string since;                          // the first one's start: "5 Jan 2026"
    TopLists top;                               // this period's
};

// current is this run's period as the history keeps it (none when it has no date).
TrendFigures computeTrendFigures(const History& history,
                                 const std::optional<HistoryPeriod>& current, TopLists top);

// "weeks", "months" or "periods", and the singular of each.
const char* unitName(TrendUnit unit, bool plural);

}  // namespace calsum
