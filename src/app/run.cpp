/*
 * Drives a whole run, from the raw arguments to the exit status. run first answers the options
 * that need no settings (help, version, view), then reads the settings, opens the files, runs the
 * phases and puts the outputs in place, in that order. Each step that returns a status stops the
 * ones after it. runCalsum owns the RunFiles around all this, so its clean-up follows whichever
 * way run ended.
 */
#include "app/run.h"

#include "app/check_run.h"
#include "app/history_file.h"
#include "app/phases.h"
#include "app/run_files.h"
#include "app/start_screens.h"
#include "core/banner.h"
#include "core/outputs.h"
#include "core/run_end.h"
#include "platform/system_error.h"
#include "settings/command_line.h"
#include "settings/config_file.h"
#include "settings/long_options.h"
#include "settings/report_names.h"
#include "settings/screens.h"
#include "view/view_report.h"

namespace calsum {
namespace {

constexpr int kMaximumArgumentCount = 25;  // the program name and 24 arguments

RunEnd readSettings(Store& store, Console& console, std::vector<std::string>& arguments) {
    ReportSettings& settings = store.settings;
    const std::size_t count = arguments.size();
    // Only the first argument is looked at for the help signs and for -C, because the
    // configuration file has to be known before the rest of the command line is parsed.
    if (const std::size_t first = firstArgumentPosition(arguments); first < count) {
        const std::string& argument = arguments[first];
        if (argument == "?" || argument == "-?")
            return showHelpScreen(console);
        if (argument == "-C" || argument == "-c") {
            if (first + 1 >= count || arguments[first + 1].empty())
                return showHelpScreen(console);
            settings.configFileName = arguments[first + 1];
            settings.configNamed = true;
        }
    }
    // Read before the command line, so that what is given there is applied last.
    if (RunEnd end = readConfigFile(store, console))
        return end;
    // With no arguments the parser is skipped, unless commandLineOnly is 1.
    if (count >= 2 || settings.commandLineOnly == 1) {
        if (RunEnd end = parseCommandLine(store, console, arguments))
            return end;
    }
    if (settings.logFileName.empty())
        settings.logFileName = "opus.log";
    // An error in the period is kept in the settings and reported only here, once both the file
    // and the command line were read.
    if (settings.periodError)
        return periodOptionError(console, *settings.periodError);
    // The trends come from the history: a look by hand without it leaves them out too.
    if (settings.noHistory) {
        // Both names go together: with only the history cleared, the check at the end would refuse
        // the trends for lacking it.
        settings.outputs[OutputKind::history].name.clear();
        settings.outputs[OutputKind::trends].name.clear();
    }
    if (settings.userLimitInvalid || settings.transferLimitInvalid)
        return tableLimitError(console, settings.userLimitInvalid);
    // Copied only after the limits passed the test above, and before the two calls that make room
    // according to them.
    store.userLimit = settings.userLimit;
    store.transferLimit = settings.transferLimit;
    makeUserRoom(store, 0);  // the room the tables have for these limits
    makeTransferRoom(store, 0);
    if (RunEnd end = settleReportNames(store, console))
        return end;
    if (outputWanted(settings, OutputKind::trends) && !outputWanted(settings, OutputKind::history))
        return longOptionValueError(console, "--trends", "--trends <file> with --history <file>");
    return std::nullopt;
}

// --view: a report shown, and nothing else read or shown.
int runViewer(Console& console, const LongOptionScan& scan) {
    if (scan.viewFile.empty())
        return longOptionValueError(console, "--view", "--view <file>");
    if (!scan.colourValid)
        return colourError(console);
    return viewReport(console, scan.viewFile, console.standardOutputColour);
}

// The run's whole output went to standard output: a write or close that failed there is
// the run's failure, as a report's would be.
int standardOutputChecked(Console& console, int status) {
    int error = 0;
    // The status handed in survives only if the close succeeds; otherwise even a 0 becomes
    // kExitFile.
    if (closeStandardOutput(console, error))
        return status;
    beginErrorText(console);
    consoleWrite(console, "Standard output could not be written.\n");
    consolePrint(console, "Reason: %s.\n\n", errorText(error).c_str());
    return kExitFile;
}

RunEnd run(Store& store, Console& console, std::vector<std::string>& arguments, RunFiles& files) {
    const LongOptionScan longOptions = scanLongOptions(arguments);
    // Help and version come before the check for misspelled options, so they are answered even
    // when another option is wrong.
    if (longOptions.early == EarlyAction::help)
        return standardOutputChecked(console, showLongHelp(console));
    if (longOptions.early == EarlyAction::version)
        return standardOutputChecked(console, showVersion(console));
    if (const auto misspelled = misspelledLongOption(arguments))
        return misspelledLongOptionError(console, arguments[*misspelled]);
    chooseColours(console, longOptions.colour);
    if (longOptions.view)
        return standardOutputChecked(console, runViewer(console, longOptions));
    if (longOptions.quiet)
        beQuiet(console);
    setColour(console, PcColour::yellow);
    // The usage screen does not end the run: it goes on with the configuration file and the
    // defaults.
    if (arguments.size() < 2)
        showUsageScreen(console);
    // 25 entries still pass; the 26th brings the help screen.
    if (arguments.size() > kMaximumArgumentCount)
        return showHelpScreen(console);
    // The tables come before readSettings, which makes room in them.
    if (!allocateTables(store, console))
        return kExitMemory;
    // A status from readSettings does not end the run here but is passed to checkRun.
    if (longOptions.check)
        return checkRun(store, console, files, readSettings(store, console, arguments));
    if (RunEnd end = readSettings(store, console, arguments))
        return end;
    if (RunEnd end = openFiles(store, console, files))
        return end;

    clearScreen(console);
    showNotice(console);
    clearScreen(console);
    RunStreams streams{files.log, {}, nullptr};
    for (const OutputRow& row : kOutputs)
        streams.outputs[row.kind] = &files.outputs[row.kind].writer;
    if (outputWanted(store.settings, OutputKind::history))
        streams.periods = &files.periods;
    // The callback only finishes each output; none is put in place until runPhases has come back
    // without a status.
    if (RunEnd end = runPhases(store, console, streams,
                               [&](OutputKind kind) { return finishOutput(console, files, kind); }))
        return end;
    // All or none: only when every output is complete does any replace what was there.
    if (RunEnd end = placeOutputs(store, console, files))
        return end;
    return kExitNormal;
}

}  // namespace

int runCalsum(Store& store, Console& console, std::vector<std::string> arguments,
              int lockWaitSeconds) {
    RunFiles files;
    files.lockWaitSeconds = lockWaitSeconds;
    RunEnd end = run(store, console, arguments, files);
    // Reached on every path out of run. The lock is released here, after placeOutputs, so a
    // waiting run cannot read the history before the new one is in place.
    closeFiles(files);
    store.transferTable.clear();
    store.userTable.clear();
    return end.value_or(kExitNormal);
}

}  // namespace calsum
