#pragma once
// The phases of a run after the files are open: the input phase and the two report
// phases, each with its console texts. They work on readers and writers only, so a run
// can be driven from memory as well as from files.
#include "core/store.h"
#include "export/history.h"
#include "export/statistics_model.h"
#include "figures/week_figures.h"
#include "text/text_file.h"

namespace calsum {

// Every log line to its interpreter, until the end of the log or a full table.
void readLog(Store& store, TextReader& log);
// A first pass over the whole log finds where its last days (the settings' periodDays)
// start; the log is then read from there, up to where that pass found its end. False
// after a read error (the reader's error set).
bool startAtPeriod(Store& store, TextReader& log);
// The user report and the system report, from the week's figures.
void userReportPhase(Store& store, const WeekFigures& figures, TextWriter& report);
void systemReportPhase(Store& store, const WeekFigures& figures, TextWriter& report);
// The statistics as JSON and as a web page, from the figures the reports print.
void jsonPhase(Store& store, const StatisticsModel& model, TextWriter& out);
// With a history (the periods kept, this run's among them), the page shows its trends.
void webPagePhase(Store& store, const StatisticsModel& model, const History* history,
                  TextWriter& out);

}  // namespace calsum
