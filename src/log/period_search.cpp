/*
 * Finds which bytes of a log a chosen period covers, then has those bytes read again while
 * watching for a change. calendarDays turns a week or month into first and last dates;
 * findLogPeriod walks the day runs from the last one back, with YearsBack supplying their years.
 * rereadPeriod needs the period found there, because it checks the arriving bytes against that
 * first line and length.
 */
#include "log/period_search.h"

#include <algorithm>
#include <cstring>

#include "log/period_lines.h"
#include "platform/open_text_file.h"

namespace calsum {
namespace {

// The years of the dated runs going back: the last one's from the run's date, a year less
// for each turn of the month back (read forwards).
struct YearsBack {
    const ClockReading& now;
    bool started = false;
    int year = 0;
    int laterMonth = 0;

    // Works only when fed dates from the latest back. Through Feb, Jan, Dec the month rises once,
    // at Dec, so a last run in 2024 puts Dec in 2023.
    int yearOf(const CalendarDay& date) {
        if (!started) {
            year = lastDatedYear(date, now);
            started = true;
        } else if (date.month > laterMonth) {
            --year;
        }
        laterMonth = date.month;
        return year;
    }
};

void startAt(LogPeriod& period, const DayRun& run) {
    period.start = run.offset;
    period.firstLine = run.firstLine();
}

void findLastDays(EarlierRuns& runs, YearsBack& years, int32_t days, LogPeriod& period) {
    DayRun run;
    DayRun nth;
    // Stops on the run before the wanted ones: with days 2 and runs of 20, 21 and 22 June, the
    // 20th is met at counted 2 and the start is the 21st. With no run left over, startAt is not
    // called and period keeps the start it came with.
    for (int32_t counted = 0; earlierRun(runs, run); ++counted) {
        if (counted == days) {
            startAt(period, nth);
            return;
        }
        if (run.date)
            period.firstYear = years.yearOf(*run.date);
        nth = std::move(run);
    }
}

void findCalendarPeriod(EarlierRuns& runs, YearsBack& years, const CivilDate& first,
                        const CivilDate& last, LogPeriod& period) {
    period.found = false;
    uint64_t after = period.end;  // the first call line dated after the period, so far
    DayRun run;
    while (earlierRun(runs, run)) {
        if (!run.date)
            continue;  // such a call line belongs to the day before it
        const int year = years.yearOf(*run.date);
        const CivilDate date = dateInYear(year, *run.date);
        // For June, going back: 1 July sets after, 30 June takes it as the end, 1 June moves the
        // start back, and 31 May stops the search.
        if (date > last) {
            after = run.offset;
        } else if (date >= first) {
            period.found = true;
            period.end = after;
            period.firstYear = year;
            startAt(period, run);
        } else {
            break;
        }
    }
    if (!period.found)
        period.start = period.end = 0;
}

// The period's bytes as they come again: they must begin with the line found and run to
// the end found.
struct ChangeWatch {
    std::function<long long(char*, std::size_t, int&, std::string&)> read;
    std::string firstLine;
    uint64_t length = 0;
    uint64_t seen = 0;
    std::shared_ptr<bool> changed = std::make_shared<bool>(false);
};

long long watchedRead(ChangeWatch& watch, char* buffer, std::size_t size, int& error,
                      std::string& reason) {
    const long long n = watch.read(buffer, size, error, reason);
    if (n < 0)
        return n;
    const auto got = static_cast<std::size_t>(n);
    // The first line may arrive in pieces: with 64 bytes kept and reads of 40 and 100, the first
    // compares 40 bytes and the second the other 24.
    if (watch.seen < watch.firstLine.size()) {
        const auto at = static_cast<std::size_t>(watch.seen);
        const std::size_t compared = std::min(got, watch.firstLine.size() - at);
        if (std::memcmp(buffer, watch.firstLine.data() + at, compared) != 0)
            *watch.changed = true;
    }
    watch.seen += got;
    // Data that ends short of the expected length counts as a change too.
    if (got == 0 && watch.seen < watch.length)
        *watch.changed = true;
    if (!*watch.changed)
        return n;
    reason = "the log changed while it was read";
    return -1;
}

}  // namespace

void calendarDays(const PeriodChoice& choice, const ClockReading& now, CivilDate& first,
                  CivilDate& last) {
    const CivilDate today{now.yearsSince1900 + 1900, now.month, now.day};
    if (choice.unit == PeriodUnit::week) {
        const CivilDate within = choice.within.value_or(civilDate(dayNumber(today) - 7));
        // With no day given and today Wednesday 12 June 2024, within is 5 June, two days past its
        // Monday, so the week is 3 to 9 June.
        const int64_t monday = dayNumber(within) - weekdayOf(within);
        first = civilDate(monday);
        last = civilDate(monday + 6);
        return;
    }
    first = choice.within.value_or(today.month == 1 ? CivilDate{today.year - 1, 12, 1}
                                                    : CivilDate{today.year, today.month - 1, 1});
    first.day = 1;
    last = {first.year, first.month, daysInMonth(first.year, first.month)};
}

LogPeriod findLogPeriod(TextReader& log, const PeriodChoice& choice, const CivilDate& first,
                        const CivilDate& last, const ClockReading& now) {
    EarlierRuns runs;
    startEarlierRuns(runs, log);
    LogPeriod period;
    period.end = runs.length;
    period.empty = runs.length == 0;
    YearsBack years{now};
    if (choice.unit == PeriodUnit::days)
        findLastDays(runs, years, choice.days, period);
    else
        findCalendarPeriod(runs, years, first, last, period);
    return period;
}

bool rereadPeriod(TextReader& log, const LogPeriod& period, std::shared_ptr<const bool>& changed) {
    if (!rereadTextFile(log, period.start, period.end))
        return false;
    auto watch = std::make_shared<ChangeWatch>();
    // Set before the early return, so the caller has a flag to look at even when no reads are
    // watched.
    changed = watch->changed;
    if (!log.source.read)
        return true;  // no source that the bytes pass through to be watched
    watch->read = log.source.read;
    watch->firstLine = period.firstLine;
    watch->length = period.end - period.start;
    // Holding the watch by shared pointer keeps it alive as long as the source's function, and
    // copies of that function share one byte count.
    log.source.read = [watch](char* buffer, std::size_t size, int& error, std::string& reason) {
        return watchedRead(*watch, buffer, size, error, reason);
    };
    return true;
}

}  // namespace calsum
