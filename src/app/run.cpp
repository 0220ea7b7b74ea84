#include "app/run.h"

#include "app/history_file.h"
#include "app/phases.h"
#include "app/run_files.h"
#include "app/start_screens.h"
#include "core/banner.h"
#include "core/run_end.h"
#include "settings/command_line.h"
#include "settings/config_file.h"
#include "settings/long_options.h"
#include "settings/screens.h"
#include "view/view_report.h"

namespace calsum {
namespace {

constexpr int kMaximumArgumentCount = 25;  // the program name and 24 arguments

RunEnd readSettings(Store& store, std::vector<std::string>& arguments) {
    ReportSettings& settings = store.settings;
    const std::size_t count = arguments.size();
    if (const std::size_t first = firstArgumentPosition(arguments); first < count) {
        const std::string& argument = arguments[first];
        if (argument == "?" || argument == "-?")
            return showHelpScreen(store);
        if (argument == "-C" || argument == "-c") {
            if (first + 1 >= count || arguments[first + 1].empty())
                return showHelpScreen(store);
            settings.configFileName = arguments[first + 1];
            settings.configNamed = true;
        }
    }
    if (RunEnd end = readConfigFile(store))
        return end;
    if (count >= 2 || settings.commandLineOnly == 1) {
        if (RunEnd end = parseCommandLine(store, arguments))
            return end;
    }
    if (settings.logFileName.empty())
        settings.logFileName = "opus.log";
    if (settings.periodDaysInvalid)
        return periodDaysError(store);
    // With JSON or a web page asked for, a report that nothing names is not made.
    if (exportsStatistics(settings)) {
        settings.userReportOff = settings.userReportOff || settings.userReportName.empty();
        settings.systemReportOff = settings.systemReportOff || settings.systemReportName.empty();
    }
    return std::nullopt;
}

// --view: a report shown, and nothing else read or shown.
int runViewer(Store& store, const LongOptionScan& scan) {
    if (scan.viewFile.empty())
        return longOptionValueError(store, "--view", "--view <file>");
    if (!scan.colourValid)
        return colourError(store);
    return viewReport(store.console, scan.viewFile, store.console.standardOutputColour);
}

RunEnd run(Store& store, std::vector<std::string>& arguments, RunFiles& files) {
    Console& console = store.console;
    const LongOptionScan longOptions = scanLongOptions(arguments);
    if (longOptions.early == EarlyAction::help)
        return showLongHelp(store);
    if (longOptions.early == EarlyAction::version)
        return showVersion(store);
    chooseColours(console, longOptions.colour);
    if (longOptions.view)
        return runViewer(store, longOptions);
    if (longOptions.quiet)
        beQuiet(console);
    setColour(console, PcColour::yellow);
    if (arguments.size() < 2)
        showUsageScreen(store);
    if (arguments.size() > kMaximumArgumentCount)
        return showHelpScreen(store);
    if (!allocateTables(store))
        return kExitMemory;
    if (RunEnd end = readSettings(store, arguments))
        return end;
    if (RunEnd end = openFiles(store, files))
        return end;

    clearScreen(console);
    showNotice(store);
    clearScreen(console);
    resetForInput(store);
    showOpeningScreen(store);

    if (store.settings.periodDays == 0 || startAtPeriod(store, files.log))
        readLog(store, files.log);
    if (files.log.readError)
        return logReadFailure(store, files.log);
    closeTextFile(files.log);
    clearScreen(console);
    setColour(console, PcColour::white);
    consolePrint(console, "\n%s%s\n", kDescriptionLine, kVersionBanner);
    setColour(console, PcColour::yellow);
    consoleWrite(console, "\nInitial processing complete.\n");

    if (store.highestUser < 1) {
        standardOutputWrite(
            console, "Serious error has been detected. Either the input file is corrupted\n");
        standardOutputWrite(console,
                            "or you tried to read in a file that is not an Opus 1.0x log file.\n");
        standardOutputWrite(console, "All program operation is halted.\n\n");
        return kExitNoCaller;
    }
    const WeekFigures figures = computeWeekFigures(store);
    // One model for both, so that they tell one time of production.
    const StatisticsModel model = exportsStatistics(store.settings)
                                      ? buildStatisticsModel(store, figures)
                                      : StatisticsModel{};
    // The user report is in place before the system report is written.
    if (!store.settings.userReportOff) {
        userReportPhase(store, figures, files.userReport.writer);
        if (RunEnd end = completeReport(store, files.userReport, "user report"))
            return end;
    }
    if (!store.settings.systemReportOff) {
        systemReportPhase(store, figures, files.systemReport.writer);
        if (RunEnd end = completeReport(store, files.systemReport, "system report"))
            return end;
    }
    if (!store.settings.jsonFileName.empty()) {
        jsonPhase(store, model, files.json.writer);
        if (RunEnd end = completeReport(store, files.json, "JSON file"))
            return end;
    }
    const bool keepsHistory = !store.settings.historyFileName.empty();
    const bool periodAdded = keepsHistory && addThisPeriod(model, files);
    if (!store.settings.htmlFileName.empty()) {
        webPagePhase(store, model, keepsHistory ? &files.periods : nullptr, files.webPage.writer);
        if (RunEnd end = completeReport(store, files.webPage, "HTML file"))
            return end;
    }
    if (keepsHistory)
        return writeHistoryFile(store, files, periodAdded);
    return kExitNormal;
}

}  // namespace

int runCalsum(Store& store, std::vector<std::string> arguments) {
    RunFiles files;
    RunEnd end = run(store, arguments, files);
    closeFiles(store, files);
    store.transferTable.clear();
    store.userTable.clear();
    return end.value_or(kExitNormal);
}

}  // namespace calsum
