/*
 * Narrows the log reader to the chosen period and keeps what explains the outcome later.
 * startAtPeriod searches the log, notes the calendar days and first year in the store's totals and
 * sets the reader up again for that period, so it has to run before the log is read. The
 * PeriodReading it fills is asked afterwards by the other two functions.
 */
#include "app/log_period.h"

#include "app/run_files.h"
#include "export/period_dates.h"
#include "log/period_search.h"

namespace calsum {

bool startAtPeriod(Store& store, TextReader& log, const ClockReading& now, PeriodReading& reading) {
    const PeriodChoice& choice = store.settings.period;
    RunTotals& totals = store.totals;
    if (choice.unit != PeriodUnit::days) {
        totals.calendarUnit = choice.unit;
        calendarDays(choice, now, totals.calendarFirst, totals.calendarLast);
    }
    const LogPeriod period =
        findLogPeriod(log, choice, totals.calendarFirst, totals.calendarLast, now);
    if (log.readError)
        return false;
    totals.dating.firstYear = period.firstYear;
    reading.noCallLine =
        !period.found && !period.empty;  // an empty log is empty whatever the period
    if (rereadPeriod(log, period, reading.changed))
        return true;
    // Set by hand so that inputPhase, which tests readError, ends the run instead of taking the
    // log for one without callers.
    log.readError = true;
    return false;
}

RunEnd logChangedEnd(const Store& store, Console& console, const PeriodReading& reading) {
    // The pointer is empty when the whole log was read, as startAtPeriod did not run then.
    if (!reading.changed || !*reading.changed)
        return std::nullopt;
    beginErrorText(console);
    consoleWrite(console, "The log changed while it was read.\n");
    return fileSpecified(console, store.settings.logFileName);
}

void showNoCallLineReason(const Store& store, Console& console, const PeriodReading& reading) {
    if (!reading.noCallLine)
        return;
    standardOutputPrint(console, "Reason: the log has no call line dated %s to %s.\n",
                        isoDate(store.totals.calendarFirst).c_str(),
                        isoDate(store.totals.calendarLast).c_str());
}

}  // namespace calsum
