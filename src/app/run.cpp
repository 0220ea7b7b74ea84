#include "app/run.h"

#include "app/phases.h"
#include "core/banner.h"
#include "core/run_end.h"
#include "platform/file_lookup.h"
#include "platform/text_file.h"
#include "settings/command_line.h"
#include "settings/config_file.h"
#include "settings/screens.h"

namespace calsum {
namespace {

constexpr int kMaximumArgumentCount = 25;  // the program name and 24 arguments

struct RunFiles {
    TextReader log;
    TextWriter userReport;
    TextWriter systemReport;
};

RunEnd fileSpecified(Store& store, const std::string& name) {
    consolePrint(store.console, "File specified:\n%s.\n\n", name.c_str());
    return kExitFile;
}

RunEnd readSettings(Store& store, std::vector<std::string>& arguments) {
    ReportSettings& settings = store.settings;
    const std::size_t count = arguments.size();
    if (count >= 2) {
        const std::string& first = arguments[1];
        if (first == "?" || first == "-?")
            return showHelpScreen(store);
        if (first == "-C" || first == "-c") {
            if (count < 3 || arguments[2].empty())
                return showHelpScreen(store);
            settings.configFileName = arguments[2];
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
    return std::nullopt;
}

RunEnd openFiles(Store& store, RunFiles& files) {
    const ReportSettings& settings = store.settings;
    if (!openTextFile(files.log, lookupFile(settings.logFileName))) {
        clearScreen(store.console);
        consoleWrite(store.console,
                     "There seems to be an error trying open the input logfile for reading\n");
        return fileSpecified(store, settings.logFileName);
    }
    if (!settings.userReportOff) {
        if (!createTextFile(files.userReport, settings.userReportName)) {
            consoleWrite(store.console, "The specified user report cannot be opened.\n");
            return fileSpecified(store, settings.userReportName);
        }
    }
    if (!settings.systemReportOff) {
        if (!createTextFile(files.systemReport, settings.systemReportName)) {
            consoleWrite(store.console, "The specified system report cannot be opened.\n");
            return fileSpecified(store, settings.systemReportName);
        }
    }
    return std::nullopt;
}

void showNotice(Store& store) {
    Console& console = store.console;
    setColour(console, 15);
    consolePrint(console, "%s%s", kDescriptionLine, kVersionBanner);
    setColour(console, 1);
    consoleWrite(console, "This program is free software; it may be copied and shared freely.\n");
    consoleWrite(console, "It comes with no warranty of any kind.\n");
    consoleWrite(console, "Use it at your own risk.\n");
    setColour(console, 12);
    consoleWrite(console, "Questions, problems and suggestions:\n");
    consoleWrite(console, "  please use the project's issue tracker,\n");
    consoleWrite(console, "  as the README describes.\n");
    pauseMilliseconds(console, 1500);
}

void showOpeningScreen(Store& store) {
    Console& console = store.console;
    const ReportSettings& settings = store.settings;
    setColour(console, 7);
    consolePrint(console, "%s%s\n", kDescriptionLine, kVersionBanner);
    setColour(console, 10);
    consoleWrite(console, "Report for:\n");
    if (settings.reportTitle.size() >= 2)
        consolePrint(console, "%s\n\n", settings.reportTitle.c_str());
    else
        standardOutputWrite(console, "(no title specified)\n");
    setColour(console, 9);
    consolePrint(console, "Processing %s\n\n", settings.logFileName.c_str());
    setColour(console, 1);
    consoleWrite(console, "Report(s) will be written to:\n");
    setColour(console, 7);
    if (!settings.userReportOff)
        consolePrint(console, "%27s\n", settings.userReportName.c_str());
    if (!settings.systemReportOff)
        consolePrint(console, "%27s\n\n", settings.systemReportName.c_str());
    setColour(console, 4);
    consoleWrite(console, "Working on line:\n");
    setColour(console, 6);
}

RunEnd reportWriteFailure(Store& store, const char* which, const std::string& name) {
    consolePrint(store.console, "The specified %s report could not be written.\n", which);
    return fileSpecified(store, name);
}

RunEnd run(Store& store, std::vector<std::string>& arguments, RunFiles& files) {
    Console& console = store.console;
    setColour(console, 14);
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

    readLog(store, files.log);
    bool readError = files.log.readError;
    closeTextFile(files.log);
    if (readError) {
        consoleWrite(console, "There was an error reading the input logfile\n");
        return fileSpecified(store, store.settings.logFileName);
    }
    clearScreen(console);
    setColour(console, 15);
    consolePrint(console, "\n%s%s\n", kDescriptionLine, kVersionBanner);
    setColour(console, 14);
    consoleWrite(console, "\nInitial processing complete.\n");

    if (store.highestUser < 1) {
        standardOutputWrite(
            console, "Serious error has been detected. Either the input file is corrupted\n");
        standardOutputWrite(console,
                            "or you tried to read in a file that is not an Opus 1.0x log file.\n");
        standardOutputWrite(console, "All program operation is halted.\n\n");
        return kExitNoCaller;
    }
    if (!store.settings.userReportOff) {
        userReportPhase(store, files.userReport);
        if (!closeTextFile(files.userReport))
            return reportWriteFailure(store, "user", store.settings.userReportName);
    }
    if (!store.settings.systemReportOff) {
        systemReportPhase(store, files.systemReport);
        if (!closeTextFile(files.systemReport))
            return reportWriteFailure(store, "system", store.settings.systemReportName);
    }
    return kExitNormal;
}

}  // namespace

int runCalsum(Store& store, std::vector<std::string> arguments) {
    RunFiles files;
    RunEnd end = run(store, arguments, files);
    closeTextFile(files.log);
    closeTextFile(files.userReport);
    closeTextFile(files.systemReport);
    store.transferTable.clear();
    store.userTable.clear();
    return end.value_or(kExitNormal);
}

}  // namespace calsum
