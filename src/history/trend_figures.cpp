/*
 * Turns the history into labels, comparisons and table rows for periods of one unit.
 * computeTrendFigures first narrows the history to the current period's unit and finds that
 * period's own entry in it; the chart periods, comparisons and table are all built from that
 * narrowed list. The results hold pointers into history.periods, so the history must outlive them
 * and its periods must not be moved or resized meanwhile. The code takes the periods to stand
 * oldest first.
 */
#include "history/trend_figures.h"

#include <algorithm>
#include <cmath>

#include "core/calendar.h"
#include "text/format.h"

namespace calsum {
namespace {

// The history keeps only dates it has checked, "2026-11-02".
CivilDate dateOf(const std::string& iso) {
    // Text that can't be read as a date becomes a default CivilDate instead of an error.
    return readIsoDate(iso).value_or(CivilDate{});
}

// Going through day numbers carries the step across month and year ends: 7 days before 2026-11-02
// is 2026-10-26.
std::string daysBefore(const CivilDate& date, int days) {
    return isoDate(civilDate(dayNumber(date) - days));
}

TrendUnit unitOf(const HistoryPeriod& period) {
    if (period.unit == "week")
        return TrendUnit::week;
    if (period.unit == "month")
        return TrendUnit::month;
    return TrendUnit::other;
}

// The day a period of the unit starts on: the calendar's for weeks and months.
const std::string& startOf(const HistoryPeriod& period) {
    // Weeks and months are identified by their calendar start, so one whose own first day falls
    // later still matches and is labelled as the whole week or month.
    return unitOf(period) == TrendUnit::other ? period.first : period.calendarFirst;
}

bool samePeriod(const HistoryPeriod& a, const HistoryPeriod& b) {
    return unitOf(a) == unitOf(b) && startOf(a) == startOf(b);
}

std::string dayAndMonth(const CivilDate& date, const char* format) {
    return formatText(format, date.day, monthName(date.month));
}

std::string monthAndYear(const CivilDate& date) {
    return formatText("%s %d", monthName(date.month), date.year);
}

// current is this run's period as the history holds it, or none.
TrendPeriod trendPeriod(const HistoryPeriod& period, const HistoryPeriod* current) {
    TrendPeriod trend;
    trend.period = &period;
    // This compares addresses, not contents, so current must point at the element inside the
    // history; a copy with equal values would never be marked.
    trend.current = &period == current;
    const CivilDate start = dateOf(startOf(period));
    if (unitOf(period) == TrendUnit::month) {
        trend.label = monthAndYear(start);
        trend.span = trend.label;
        trend.title = trend.label;
        return trend;
    }
    // The end follows the same choice as the start: the calendar's last day for a week, the
    // period's own last day for other lengths.
    const CivilDate end =
        dateOf(unitOf(period) == TrendUnit::week ? period.calendarLast : period.last);
    trend.label = dayAndMonth(start, "%d %s");
    trend.span = dayAndMonth(start, "%02d %s") + "-" + dayAndMonth(end, "%02d %s");
    // The start's year appears only when it differs from the end's: 2 Nov to 8 Nov 2026, but 29
    // Dec 2025 to 4 Jan 2026.
    trend.title = trend.label + (start.year == end.year ? "" : formatText(" %d", start.year)) +
                  " to " + dayAndMonth(end, "%d %s") + formatText(" %d", end.year);
    return trend;
}

// A figure missing on either side gives no change at all, while an earlier figure of 0 still gives
// a difference without a percentage. From 100 to 120 the difference is 20 and the percentage 20.
std::optional<FigureChange> changeOf(std::optional<double> now, std::optional<double> before) {
    if (!now || !before)
        return std::nullopt;
    FigureChange change;
    change.difference = *now - *before;
    if (*before != 0)
        change.percent = change.difference / *before * 100;
    return change;
}

// Transfers are compared per day so that periods covering different numbers of days can be set
// side by side; with no days there is no rate, and changeOf then gives no change.
std::optional<double> perDay(double count, int64_t days) {
    return days > 0 ? std::optional<double>(count / static_cast<double>(days)) : std::nullopt;
}

PeriodComparison compare(const HistoryPeriod& now, const HistoryPeriod& before,
                         std::string against) {
    PeriodComparison comparison;
    comparison.against = std::move(against);
    comparison.calls = changeOf(now.calls, before.calls);
    comparison.newCalls = changeOf(now.newCalls, before.newCalls);
    comparison.callers = changeOf(now.callers, before.callers);
    comparison.minutes = changeOf(now.minutes, before.minutes);
    comparison.utilisation = changeOf(now.utilisationPercent, before.utilisationPercent);
    comparison.downloadsPerDay =
        changeOf(perDay(now.downloads, now.days), perDay(before.downloads, before.days));
    comparison.uploadsPerDay =
        changeOf(perDay(now.uploads, now.days), perDay(before.uploads, before.days));
    return comparison;
}

// Only an exact match of the start date counts, so a gap in the history yields null, not the
// nearest period. The list must already hold a single unit, as a week and a month can start on the
// same day.
const HistoryPeriod* startingOn(const std::vector<const HistoryPeriod*>& periods,
                                const std::string& start) {
    for (const HistoryPeriod* period : periods)
        if (startOf(*period) == start)
            return period;
    return nullptr;
}

// Weeks against the week before and four weeks before, months against the month before
// and the same month a year before, other periods against the one before them.
std::vector<PeriodComparison> comparisonsOf(const std::vector<const HistoryPeriod*>& periods,
                                            const HistoryPeriod& current) {
    struct Earlier {
        std::string start;
        const char* against;
    };
    std::vector<Earlier> earlier;
    const CivilDate start = dateOf(startOf(current));
    switch (unitOf(current)) {
        case TrendUnit::week:
            earlier = {{daysBefore(start, 7), "the week before"},
                       {daysBefore(start, 28), "four weeks before"}};
            break;
        case TrendUnit::month: {
            // January steps back to December of the year before: 2026-01 gives 2025-12-01.
            const CivilDate monthBefore{start.month == 1 ? start.year - 1 : start.year,
                                        start.month == 1 ? 12 : start.month - 1, 1};
            earlier = {{isoDate(monthBefore), "the month before"},
                       {isoDate({start.year - 1, start.month, 1}), "the same month a year before"}};
            break;
        }
        case TrendUnit::other: {
            const auto at =
                std::find_if(periods.begin(), periods.end(),
                             [&](const HistoryPeriod* p) { return samePeriod(*p, current); });
            // The first period held has none before it, so it gets no comparison.
            if (at != periods.begin() && at != periods.end())
                earlier = {{startOf(**(at - 1)), "the period before"}};
            break;
        }
    }
    std::vector<PeriodComparison> comparisons;
    // Earlier periods the history doesn't hold are left out, so the result may have fewer entries
    // than were sought, or none.
    for (const Earlier& one : earlier)
        if (const HistoryPeriod* before = startingOn(periods, one.start))
            comparisons.push_back(compare(current, *before, one.against));
    return comparisons;
}

std::vector<TrendRow> tableOf(const std::vector<const HistoryPeriod*>& periods,
                              const HistoryPeriod* current) {
    std::vector<TrendRow> rows;
    double largest = 0;
    // Walks back from the newest period; the index is lowered in the test itself, so the body sees
    // the last element first and the unsigned count never wraps inside it.
    for (std::size_t at = periods.size(); at-- > 0 && rows.size() < kTableRows;) {
        rows.push_back({trendPeriod(*periods[at], current), 0});
        largest = std::max(largest, periods[at]->calls);
    }
    // Bars need a second pass because the scale, the largest calls among these rows, is known only
    // once all rows are in.
    for (TrendRow& row : rows) {
        const double calls = row.period.period->calls;
        // With a largest of 200, 50 calls give 5 of the 20 cells. A single call rounds to 0 and is
        // raised to 1, so only a row without calls has an empty bar. Calls above 0 also mean that
        // largest isn't 0 here.
        if (calls > 0)
            row.barCells = std::max(1, static_cast<int>(std::lround(calls / largest * kBarCells)));
    }
    return rows;
}

}  // namespace

TrendFigures computeTrendFigures(const History& history,
                                 const std::optional<HistoryPeriod>& current, TopLists top) {
    TrendFigures trends;
    trends.top = std::move(top);
    // Without a current period the unit is other, so only the history's periods of irregular
    // length are shown and no comparisons are made.
    trends.unit = current ? unitOf(*current) : TrendUnit::other;
    std::vector<const HistoryPeriod*> periods;
    const HistoryPeriod* kept = nullptr;  // this run's, as the history holds it
    for (const HistoryPeriod& period : history.periods)
        if (unitOf(period) == trends.unit) {
            periods.push_back(&period);
            if (current && samePeriod(period, *current))
                kept = &period;
        }
    trends.current = kept;
    // Counts all periods of the unit, before the cuts to chart and table length.
    trends.held = periods.size();
    // The steps below need at least one period, as front() is called on the list.
    if (periods.empty())
        return trends;
    // With 60 periods held, drawing starts at index 8 and takes the last 52.
    const std::size_t from = periods.size() > kTrendPeriods ? periods.size() - kTrendPeriods : 0;
    for (std::size_t at = from; at < periods.size(); ++at)
        trends.drawn.push_back(trendPeriod(*periods[at], kept));
    if (kept != nullptr)
        trends.comparisons = comparisonsOf(periods, *kept);
    trends.table = tableOf(periods, kept);
    const CivilDate first = dateOf(startOf(*periods.front()));
    trends.since = trends.unit == TrendUnit::month
                       ? monthAndYear(first)
                       : dayAndMonth(first, "%d %s") + formatText(" %d", first.year);
    return trends;
}

const char* unitName(TrendUnit unit, bool plural) {
    switch (unit) {
        case TrendUnit::week:
            return plural ? "weeks" : "week";
        case TrendUnit::month:
            return plural ? "months" : "month";
        case TrendUnit::other:
            break;
    }
    return plural ? "periods" : "period";
}

}  // namespace calsum
