#include "app/run.h"

#include "core/banner.h"
#include "core/run_end.h"
#include "log/call_line.h"
#include "log/transfer_line.h"
#include "order/downloads_list.h"
#include "order/record_sort.h"
#include "platform/file_lookup.h"
#include "platform/text_file.h"
#include "reports/system_report.h"
#include "reports/user_report.h"
#include "settings/command_line.h"
#include "settings/config_file.h"
#include "settings/screens.h"

namespace calsum {
namespace {

constexpr std::size_t kLogLineChars = 109;
constexpr int kMaximumArgumentCount = 25;  // the program name and 24 arguments

struct RunFiles {
    TextReader log;
    TextWriter userReport;
    TextWriter systemReport;
    DownloadsList downloads;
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
        if (RunEnd end = openDownloadsList(store, files.downloads))
            return end;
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

void reportEarlyStop(Store& store, int32_t lineCounter) {
    Console& console = store.console;
    standardOutputWrite(console,
                        "\nProgram ended early. Not enough room to process the input file\n");
    standardOutputPrint(console, "Processed %d lines", lineCounter);
    if (lineCounter > 6000)
        standardOutputWrite(console,
                            " which is far too many lines.\nPlease edit your logfile to a "
                            "reasonable size.\n");
    else
        standardOutputWrite(console,
                            ", try editing your logfile to a smaller size, say a week's worth\n");
}

void readLog(Store& store, TextReader& log) {
    bool firstCallLine = true;
    int32_t lineCounter = 0;
    int32_t callResult = 1;
    int32_t transferResult = 1;
    while (readTextLine(log, store.logLine, kLogLineChars)) {
        consoleLineCounter(store.console, lineCounter);
        char kind = store.logLine.empty() ? '\0' : store.logLine[0];
        if (kind == '+') {
            callResult = interpretCallLine(store, firstCallLine);
            firstCallLine = false;
        } else if (kind == '=') {
            if (!store.skipTransfers)
                transferResult = interpretTransferLine(store);
        } else if (kind == '*') {
            store.skipTransfers = true;
        } else if (kind == '!') {
            standardOutputWrite(store.console, "\r");
        }
        if (lineCounter < INT32_MAX)
            ++lineCounter;
        if (callResult == -1 || transferResult == -1) {
            reportEarlyStop(store, lineCounter);
            break;
        }
    }
}

RunEnd reportWriteFailure(Store& store, const char* which, const std::string& name) {
    consolePrint(store.console, "The specified %s report could not be written.\n", which);
    return fileSpecified(store, name);
}

RunEnd userReportPhase(Store& store, RunFiles& files) {
    Console& console = store.console;
    setColour(console, 12);
    consolePrint(console, "\nProcessed %d users\n", store.highestUser);
    consoleWrite(console, "\nCreating the list of Downloads by User\n");
    if (RunEnd end = buildDownloadsList(store, files.downloads))
        return end;
    for (int32_t slot = 0; slot <= store.highestUser; ++slot) {
        UserRecord& user = userAt(store, slot);
        if (user.callsThisReport > 0)
            user.averageMinutes = static_cast<float>(static_cast<double>(user.minutesThisReport) /
                                                     static_cast<double>(user.callsThisReport));
    }
    setColour(console, 4);
    consoleWrite(console, "Sorting User records\n");
    orderUserTable(store);
    setColour(console, 12);
    consolePrint(console, "Writing User Report: %s\n", store.settings.userReportName.c_str());
    writeUserReport(store, files.userReport, files.downloads);
    if (!closeTextFile(files.userReport))
        return reportWriteFailure(store, "user", store.settings.userReportName);
    return std::nullopt;
}

RunEnd systemReportPhase(Store& store, RunFiles& files) {
    Console& console = store.console;
    setColour(console, 10);
    consolePrint(console, "\nProcessed %d file transfers\n", store.highestTransfer);
    setColour(console, 2);
    consoleWrite(console, "Sorting File Records\n");
    orderTransferTable(store);
    setColour(console, 10);
    consolePrint(console, "Writing System Report: %s\n", store.settings.systemReportName.c_str());
    writeSystemReport(store, files.systemReport);
    if (!closeTextFile(files.systemReport))
        return reportWriteFailure(store, "system", store.settings.systemReportName);
    return std::nullopt;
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
        if (RunEnd end = userReportPhase(store, files))
            return end;
    }
    if (!store.settings.systemReportOff) {
        if (RunEnd end = systemReportPhase(store, files))
            return end;
    }
    return kExitNormal;
}

}  // namespace

int runCalsum(Store& store, std::vector<std::string> arguments) {
    RunFiles files;
    RunEnd end = run(store, arguments, files);
    // A failed run leaves no scratch file behind; report files already created stay.
    removeDownloadsList(files.downloads);
    closeTextFile(files.log);
    closeTextFile(files.userReport);
    closeTextFile(files.systemReport);
    store.transferTable.clear();
    store.userTable.clear();
    return end.value_or(kExitNormal);
}

}  // namespace calsum
