/*
 * Takes a run from an open log to its written outputs. inputPhase fills the store from the log and
 * closes it; runPhases then works out the week's figures, the model and the trends once, and hands
 * them to the writers in a WriteContext. The writers go in the order of kOutputs, and complete is
 * called after each one before the next begins. A status from any step ends the run at once, so
 * the outputs after it are not written.
 */
#include "app/phases.h"

#include "app/history_file.h"
#include "app/log_period.h"
#include "app/run_files.h"
#include "app/start_screens.h"
#include "core/banner.h"
#include "export/statistics_json.h"
#include "export/statistics_model.h"
#include "export/web_page.h"
#include "figures/week_figures.h"
#include "log/input_phase.h"
#include "platform/clock.h"
#include "platform/open_text_file.h"
#include "reports/system_report.h"
#include "reports/trends_report.h"
#include "reports/user_report.h"

namespace calsum {
namespace {

// What every writer reads.
struct WriteContext {
    // The members refer to locals and arguments of runPhases, so a context must not outlive that
    // call.
    const Store& store;
    Console& console;
    const WeekFigures& figures;
    const StatisticsModel& model;  // for the JSON, the page and the history
    const History* periods;        // the board's periods when they are kept
    bool periodAdded;              // this run's period is among them
    const TrendFigures& trends;    // made from the periods, when they are kept
};

// The console texts name the steps as the board's operators know them, though the list
// and the orders are part of the figures by now.
RunEnd writeUserReportOutput(const WriteContext& context, TextWriter& out) {
    Console& console = context.console;
    setColour(console, PcColour::lightRed);
    consolePrint(console, "\nProcessed %d users\n", context.store.highestUser);
    consoleWrite(console, "\nCreating the list of Downloads by User\n");
    setColour(console, PcColour::red);
    consoleWrite(console, "Sorting User records\n");
    setColour(console, PcColour::lightRed);
    consolePrint(console, "Writing User Report: %s\n",
                 context.store.settings.outputs[OutputKind::userReport].name.c_str());
    writeUserReport(context.store, context.figures, console, out);
    return std::nullopt;
}

RunEnd writeSystemReportOutput(const WriteContext& context, TextWriter& out) {
    Console& console = context.console;
    setColour(console, PcColour::lightGreen);
    consolePrint(console, "\nProcessed %d file transfers\n", context.store.highestTransfer);
    setColour(console, PcColour::green);
    consoleWrite(console, "Sorting File Records\n");
    setColour(console, PcColour::lightGreen);
    consolePrint(console, "Writing System Report: %s\n",
                 context.store.settings.outputs[OutputKind::systemReport].name.c_str());
    writeSystemReport(context.store, context.figures, console, out);
    return std::nullopt;
}

RunEnd writeTrendsOutput(const WriteContext& context, TextWriter& out) {
    setColour(context.console, PcColour::lightCyan);
    consolePrint(context.console, "Writing Trends Report: %s\n",
                 context.store.settings.outputs[OutputKind::trends].name.c_str());
    writeTrendsReport(context.store, context.trends, context.figures.produced, context.console,
                      out);
    return std::nullopt;
}

RunEnd writeJsonOutput(const WriteContext& context, TextWriter& out) {
    setColour(context.console, PcColour::lightCyan);
    consolePrint(context.console, "Writing JSON: %s\n",
                 context.store.settings.outputs[OutputKind::json].name.c_str());
    writeStatisticsJson(context.model, out);
    return std::nullopt;
}

RunEnd writeWebPageOutput(const WriteContext& context, TextWriter& out) {
    setColour(context.console, PcColour::lightCyan);
    consolePrint(context.console, "Writing web page: %s\n",
                 context.store.settings.outputs[OutputKind::webPage].name.c_str());
    writeWebPage(context.model, context.periods, context.trends, out);
    return std::nullopt;
}

RunEnd writeHistoryOutput(const WriteContext& context, TextWriter& out) {
    // The periods are used without a test for null: a caller whose settings ask for the history
    // must also set RunStreams::periods, as run does.
    return writeHistoryFile(context.store, context.console, *context.periods, context.periodAdded,
                            out);
}

// The writer of each output.
RunEnd writeOutput(OutputKind kind, const WriteContext& context, TextWriter& out) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when an output kind is added.
    switch (kind) {
        case OutputKind::userReport:
            return writeUserReportOutput(context, out);
        case OutputKind::systemReport:
            return writeSystemReportOutput(context, out);
        case OutputKind::trends:
            return writeTrendsOutput(context, out);
        case OutputKind::json:
            return writeJsonOutput(context, out);
        case OutputKind::webPage:
            return writeWebPageOutput(context, out);
        case OutputKind::history:
            return writeHistoryOutput(context, out);
    }
    return std::nullopt;
}

// The input phase and the texts that close it; a status when the run ends there.
RunEnd inputPhase(Store& store, Console& console, TextReader& log, const ClockReading& now) {
    // Has to come before startAtPeriod, which puts the period's days and first year in
    // store.totals; a reset after it could wipe them.
    resetForInput(store);
    showOpeningScreen(store, console);
    PeriodReading period;
    // For the whole log the first test is enough and startAtPeriod is not called. When
    // startAtPeriod fails, readLog is skipped and the tests below find out why.
    if (store.settings.period.unit == PeriodUnit::wholeLog ||
        startAtPeriod(store, log, now, period))
        readLog(store, console, log);
    // Asked before readError, because a failed startAtPeriod can leave both set, and that the log
    // changed tells the operator more than a read failure without a cause.
    if (RunEnd end = logChangedEnd(store, console, period))
        return end;
    // The failure text is made from the reader's reason and error, so it is printed while the log
    // is still open.
    if (log.readError)
        return logReadFailure(store, console, log);
    // Not one byte came (a log just rotated): nothing else is wrong with it.
    const bool empty = !period.noCallLine && log.blockStart == 0 && log.length == 0;
    // Closed only now, after the reader's blockStart and length were used to tell whether the log
    // was empty.
    closeTextFile(log);
    clearScreen(console);
    setColour(console, PcColour::white);
    consolePrint(console, "\n%s%s\n", kDescriptionLine, kVersionBanner);
    setColour(console, PcColour::yellow);
    consoleWrite(console, "\nInitial processing complete.\n");
    // A log that was read without error but gave no user stops here, before any figures are
    // computed or any output is written.
    if (store.highestUser < 1) {
        standardOutputWrite(
            console, "Serious error has been detected. Either the input file is corrupted\n");
        standardOutputWrite(console,
                            "or you tried to read in a file that is not an Opus 1.0x log file.\n");
        standardOutputWrite(console, "All program operation is halted.\n\n");
        // At most one reason is printed: empty is false whenever noCallLine is set, and
        // showNoCallLineReason prints nothing unless it is.
        if (empty)
            standardOutputWrite(console, "Reason: the log is empty.\n");
        showNoCallLineReason(store, console, period);
        return kExitNoCaller;
    }
    return std::nullopt;
}

}  // namespace

RunEnd runPhases(Store& store, Console& console, const RunStreams& streams,
                 const CompleteOutput& complete) {
    // Read once and shared, so that a run that passes midnight uses the same day for choosing the
    // period and for its figures.
    const ClockReading now = readClock();  // for the period's calendar days and the outputs
    if (RunEnd end = inputPhase(store, console, streams.log, now))
        return end;
    const ReportSettings& settings = store.settings;
    const WeekFigures figures = computeWeekFigures(store, now);
    // When no output exports statistics, the model stays a default one and the cost of building it
    // is saved.
    const StatisticsModel model =
        exportsStatistics(settings) ? buildStatisticsModel(store, figures) : StatisticsModel{};
    History* const periods = streams.periods;
    // Adds to the caller's periods in place, so it must come before computeTrendFigures, which
    // reads them with this run's period included. Without a history there is nothing to add to,
    // and thisPeriod stays empty.
    const std::optional<HistoryPeriod> thisPeriod =
        periods != nullptr ? addThisPeriod(model, *periods) : std::nullopt;
    const TrendFigures trends =
        periods != nullptr ? computeTrendFigures(*periods, thisPeriod, model.top) : TrendFigures{};
    // Whether the period was added is passed on as a flag; when it is false, writeHistoryFile ends
    // the run with a text instead of writing.
    const WriteContext context{store, console, figures, model, periods, thisPeriod.has_value(),
                               trends};
    for (const OutputRow& row : kOutputs) {
        if (!outputWanted(settings, row.kind))
            continue;
        // The writer's pointer is followed unchecked, so RunStreams::outputs must be filled for
        // each kind the settings ask for.
        if (RunEnd end = writeOutput(row.kind, context, *streams.outputs[row.kind]))
            return end;
        // Finishing an output here reports a failed write before the next writer starts.
        if (RunEnd end = complete(row.kind))
            return end;
    }
    return std::nullopt;
}

}  // namespace calsum
