/*
 * Tells the operator what a run would do with the settings in the store, then tries the files.
 * checkRun prints the files and then the modes, and only after that calls checkFiles, so the names
 * are already on the screen when a file fails. An end handed in by the settings skips all of this
 * and becomes the exit code. Faulty configuration lines come last and do not alter that code.
 */
#include "app/check_run.h"

#include <string>

#include "app/history_file.h"
#include "core/outputs.h"
#include "platform/console.h"
#include "platform/current_directory.h"
#include "settings/config_file.h"
#include "text/ascii.h"

namespace calsum {
namespace {

// Names as the operator must find them: absolute, control bytes as '?'.
std::string shownPath(const std::string& name) {
    // Made absolute first, so that control bytes in the directory part are masked as well.
    return shownName(absolutePath(name));
}

// Any value but 1 reads as descending.
const char* direction(int32_t sortDirection) {
    return sortDirection == 1 ? "ascending" : "descending";
}

void showFiles(const ReportSettings& settings, Console& console) {
    if (settings.commandLineOnly == 1)
        standardOutputWrite(console, "Configuration file: none (the command line alone)\n");
    else
        standardOutputPrint(console, "Configuration file: %s\n",
                            shownPath(settings.configFileRead).c_str());
    // Tested before shownPath, which would turn "-" into the path of a file in the current
    // directory.
    if (settings.logFileName == "-")
        standardOutputWrite(console, "Log (read): standard input\n");
    else
        standardOutputPrint(console, "Log (read): %s\n", shownPath(settings.logFileName).c_str());
    for (const OutputRow& row : kOutputs) {
        const std::string& name = settings.outputs[row.kind].name;
        // Comes before the history case, so an unwanted history gets one "not written" line and no
        // lock file line.
        if (!outputWanted(settings, row.kind)) {
            standardOutputPrint(console, "%c%s: not written\n", upperAscii(row.what[0]),
                                row.what + 1);
        } else if (row.kind == OutputKind::history) {
            standardOutputPrint(console, "History file (read and written): %s\n",
                                shownPath(name).c_str());
            standardOutputPrint(console, "History lock file: %s\n",
                                shownPath(historyLockName(name)).c_str());
        } else {
            // The first letter is printed apart from the rest, to start the line with a capital
            // without copying the text.
            standardOutputPrint(console, "%c%s (written): %s\n", upperAscii(row.what[0]),
                                row.what + 1, shownPath(name).c_str());
        }
    }
}

void showModes(const ReportSettings& settings, Console& console) {
    const PeriodChoice& period = settings.period;
    // Days and the whole log are settled first, which leaves week or month for the branches below.
    // A week with the date 1987-06-24 prints "the calendar week that holds 1987-06-24"; without a
    // date it is "the last complete calendar week".
    if (period.unit == PeriodUnit::days)
        standardOutputPrint(console, "Period: the last %d days of the log\n", period.days);
    else if (period.unit == PeriodUnit::wholeLog)
        standardOutputWrite(console, "Period: the whole log\n");
    else if (period.within)
        standardOutputPrint(console, "Period: the calendar %s that holds %04d-%02d-%02d\n",
                            period.unit == PeriodUnit::week ? "week" : "month", period.within->year,
                            period.within->month, period.within->day);
    else
        standardOutputPrint(console, "Period: the last complete calendar %s\n",
                            period.unit == PeriodUnit::week ? "week" : "month");
    // None of the three branches ends the line; the print after them adds the characters, the path
    // choice and the line end. A follow-on name of a single character counts as none.
    if (!settings.bulletinMode)
        standardOutputWrite(console, "Layout: plain reports");
    else if (settings.followOnFile.size() > 1)
        standardOutputPrint(console, "Layout: bulletins, then the follow-on file %s",
                            shownName(settings.followOnFile).c_str());
    else
        standardOutputWrite(console, "Layout: bulletins, without a follow-on file");
    standardOutputPrint(console, ", %s characters, file names %s\n",
                        settings.graphChars.vertical == ':' ? "plain" : "graphic",
                        settings.keepPathNames ? "with their paths" : "without their paths");
    // A title of one character, like an empty one, is shown as "none".
    standardOutputPrint(
        console, "Title: %s\n",
        settings.reportTitle.size() < 2 ? "none" : shownName(settings.reportTitle).c_str());
    // callsPerHour is shown as minutes of use in an hour, despite its name. Both figures are
    // rounded to one decimal for display only.
    standardOutputPrint(
        console, "Board: available %.1f hours a day, in use at most %.1f minutes an hour\n",
        static_cast<double>(settings.hoursPerDay), static_cast<double>(settings.callsPerHour));
    standardOutputPrint(console, "Order: callers by key %d, %s; files by key %d, %s\n",
                        settings.userSortKey, direction(settings.userSortDirection),
                        settings.fileSortKey, direction(settings.fileSortDirection));
    standardOutputPrint(console, "Tables: up to %d callers and %d files\n", settings.userLimit,
                        settings.transferLimit);
}

}  // namespace

int checkRun(Store& store, Console& console, RunFiles& files, RunEnd settingsEnd) {
    // An empty end means that nothing has stopped the run so far; a value is the exit code to
    // return.
    RunEnd end = settingsEnd;
    if (!end) {
        showFiles(store.settings, console);
        showModes(store.settings, console);
        end = checkFiles(store, console, files);
        if (!end)
            standardOutputWrite(console, "The log can be opened; a run would start.\n");
    }
    // The help screen reads no file; every other end has the file's lines to tell.
    if (end != kExitHelp) {
        // An empty end differs from kExitHelp too, so the faults are also listed after a
        // successful check, which still returns kExitNormal.
        for (const ConfigFault& fault : configFaults(store.settings.configFileName))
            standardOutputPrint(console, "Configuration file line %d: %s: %s\n", fault.line,
                                fault.problem, fault.text.c_str());
    }
    return end.value_or(kExitNormal);
}

}  // namespace calsum
