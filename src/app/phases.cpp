/*
 * Takes an open log through to the outputs the settings ask for. runPhases lets inputPhase fill
 * the store and close the log, computes the week's figures once from that store and passes them to
 * the two reports, while the JSON, the web page and the history draw on a statistics model built
 * from the same figures. Each output is written and then put in place through the complete
 * callback before the next one starts. The store carries records and settings between the steps,
 * so the figures can be computed only after the log has been read.
 */
#include "app/phases.h"

#include "app/history_file.h"
#include "app/run_files.h"
#include "app/start_screens.h"
#include "core/banner.h"
#include "export/statistics_json.h"
#include "export/statistics_model.h"
#include "export/web_page.h"
#include "figures/week_figures.h"
#include "log/input_phase.h"
#include "log/period_start.h"
#include "platform/open_text_file.h"
#include "reports/system_report.h"
#include "reports/user_report.h"

namespace calsum {
namespace {

// A first pass over the whole log finds where its last days (the settings' periodDays)
// start; the log is then read from there, up to where that pass found its end. False
// after a read error (the reader's error set).
bool startAtPeriod(Store& store, TextReader& log) {
    const PeriodStart start = findPeriodStart(log, store.settings.periodDays, kLogLineChars);
    if (log.readError)
        return false;
    // Passing the end found by the first pass keeps both passes on the same stretch, so lines
    // appended to the log in between are left out.
    if (rereadTextFile(log, start.offset, start.end))
        return true;
    // A log that cannot be read again is marked like a failed read, so that inputPhase needs to
    // check only readError.
    log.readError = true;
    return false;
}

// The console texts name the steps as the board's operators know them, though the list
// and the orders are part of the figures by now.
void userReportPhase(Store& store, Console& console, const WeekFigures& figures,
                     TextWriter& report) {
    setColour(console, PcColour::lightRed);
    consolePrint(console, "\nProcessed %d users\n", store.highestUser);
    consoleWrite(console, "\nCreating the list of Downloads by User\n");
    setColour(console, PcColour::red);
    consoleWrite(console, "Sorting User records\n");
    setColour(console, PcColour::lightRed);
    consolePrint(console, "Writing User Report: %s\n", store.settings.userReportName.c_str());
    writeUserReport(store, figures, console, report);
}

void systemReportPhase(Store& store, Console& console, const WeekFigures& figures,
                       TextWriter& report) {
    setColour(console, PcColour::lightGreen);
    consolePrint(console, "\nProcessed %d file transfers\n", store.highestTransfer);
    setColour(console, PcColour::green);
    consoleWrite(console, "Sorting File Records\n");
    setColour(console, PcColour::lightGreen);
    consolePrint(console, "Writing System Report: %s\n", store.settings.systemReportName.c_str());
    writeSystemReport(store, figures, console, report);
}

void jsonPhase(Store& store, Console& console, const StatisticsModel& model, TextWriter& out) {
    setColour(console, PcColour::lightCyan);
    consolePrint(console, "Writing JSON: %s\n", store.settings.jsonFileName.c_str());
    writeStatisticsJson(model, out);
}

void webPagePhase(Store& store, Console& console, const StatisticsModel& model,
                  const History* history, TextWriter& out) {
    setColour(console, PcColour::lightCyan);
    consolePrint(console, "Writing web page: %s\n", store.settings.htmlFileName.c_str());
    writeWebPage(model, history, out);
}

// The input phase and the texts that close it; a status when the run ends there.
RunEnd inputPhase(Store& store, Console& console, TextReader& log) {
    resetForInput(store);
    showOpeningScreen(store, console);
    // With periodDays at 0 the log is read at once from where it stands. With 7, startAtPeriod
    // first moves the reader to the start of the last seven days; if that fails, readLog is
    // skipped and the check of readError below ends the run.
    if (store.settings.periodDays == 0 || startAtPeriod(store, log))
        readLog(store, console, log);
    if (log.readError)
        return logReadFailure(store, console, log);
    closeTextFile(log);
    clearScreen(console);
    setColour(console, PcColour::white);
    consolePrint(console, "\n%s%s\n", kDescriptionLine, kVersionBanner);
    setColour(console, PcColour::yellow);
    consoleWrite(console, "\nInitial processing complete.\n");
    // A log that was read without error but left no user in the store ends the run here, before
    // any figures are computed or any report is written.
    if (store.highestUser < 1) {
        standardOutputWrite(
            console, "Serious error has been detected. Either the input file is corrupted\n");
        standardOutputWrite(console,
                            "or you tried to read in a file that is not an Opus 1.0x log file.\n");
        standardOutputWrite(console, "All program operation is halted.\n\n");
        return kExitNoCaller;
    }
    return std::nullopt;
}

}  // namespace

RunEnd runPhases(Store& store, Console& console, const RunStreams& streams,
                 const CompleteOutput& complete) {
    // The condition asks whether a status is present, not what it is, so even a status of 0 ends
    // the run here.
    if (RunEnd end = inputPhase(store, console, streams.log))
        return end;
    const ReportSettings& settings = store.settings;
    const WeekFigures figures = computeWeekFigures(store);
    // One model for both, so that they tell one time of production.
    const StatisticsModel model =
        exportsStatistics(settings) ? buildStatisticsModel(store, figures) : StatisticsModel{};
    if (!settings.userReportOff) {
        userReportPhase(store, console, figures, streams.userReport);
        // The user report is completed before the system report starts. If completing it yields a
        // status, the later outputs are not written at all.
        if (RunEnd end = complete(RunOutput::userReport))
            return end;
    }
    if (!settings.systemReportOff) {
        systemReportPhase(store, console, figures, streams.systemReport);
        if (RunEnd end = complete(RunOutput::systemReport))
            return end;
    }
    if (!settings.jsonFileName.empty()) {
        jsonPhase(store, console, model, streams.json);
        if (RunEnd end = complete(RunOutput::json))
            return end;
    }
    History* const periods = streams.periods;
    // The period is added before the web page is written, so that its trends include this run.
    // Without a kept history the pointer is null and addThisPeriod is not called. A false result
    // does not stop the web page; writeHistoryFile reports it afterwards.
    const bool periodAdded = periods != nullptr && addThisPeriod(model, *periods);
    if (!settings.htmlFileName.empty()) {
        webPagePhase(store, console, model, periods, streams.webPage);
        if (RunEnd end = complete(RunOutput::webPage))
            return end;
    }
    if (periods != nullptr) {
        // A status from writing returns before complete is called, so a history that was not
        // written is never put in place.
        if (RunEnd end = writeHistoryFile(store, console, *periods, periodAdded, streams.history))
            return end;
        return complete(RunOutput::history);
    }
    return std::nullopt;
}

}  // namespace calsum
