#include "app/phases.h"

#include "export/statistics_json.h"
#include "export/web_page.h"
#include "log/call_line.h"
#include "log/period_start.h"
#include "log/transfer_line.h"
#include "platform/open_text_file.h"
#include "reports/system_report.h"
#include "reports/user_report.h"

namespace calsum {
namespace {

constexpr std::size_t kLogLineChars = 109;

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

}  // namespace

void readLog(Store& store, TextReader& log) {
    bool firstCallLine = true;
    int32_t lineCounter = 0;
    int32_t callResult = 1;
    int32_t transferResult = 1;
    // Lines are read in place; store.logLine holds one only when it has to be put together.
    // The counter counts the log's lines, however long.
    std::string_view line;
    while (readLogLine(log, line, store.logLine, kLogLineChars)) {
        consoleLineCounter(store.console, lineCounter);
        const char kind = line.empty() ? '\0' : line[0];
        if (kind == '+') {
            callResult = interpretCallLine(store, line, firstCallLine);
            firstCallLine = false;
        } else if (kind == '=') {
            if (!store.skipTransfers)
                transferResult = interpretTransferLine(store, line);
        } else if (kind == '*') {
            store.skipTransfers = true;
        } else if (kind == '!') {
            standardOutputCarriageReturn(store.console);
        }
        if (lineCounter < INT32_MAX)
            ++lineCounter;
        if (callResult == -1 || transferResult == -1)
            break;
    }
    finishLineCounter(store.console);
    if (callResult == -1 || transferResult == -1)
        reportEarlyStop(store, lineCounter);
}

bool startAtPeriod(Store& store, TextReader& log) {
    const PeriodStart start = findPeriodStart(log, store.settings.periodDays, kLogLineChars);
    if (log.readError)
        return false;
    if (rereadTextFile(log, start.offset, start.end))
        return true;
    log.readError = true;
    return false;
}

// The console texts name the steps as the board's operators know them, though the list
// and the orders are part of the figures by now.
void userReportPhase(Store& store, const WeekFigures& figures, TextWriter& report) {
    Console& console = store.console;
    setColour(console, PcColour::lightRed);
    consolePrint(console, "\nProcessed %d users\n", store.highestUser);
    consoleWrite(console, "\nCreating the list of Downloads by User\n");
    setColour(console, PcColour::red);
    consoleWrite(console, "Sorting User records\n");
    setColour(console, PcColour::lightRed);
    consolePrint(console, "Writing User Report: %s\n", store.settings.userReportName.c_str());
    writeUserReport(store, figures, console, report);
}

void systemReportPhase(Store& store, const WeekFigures& figures, TextWriter& report) {
    Console& console = store.console;
    setColour(console, PcColour::lightGreen);
    consolePrint(console, "\nProcessed %d file transfers\n", store.highestTransfer);
    setColour(console, PcColour::green);
    consoleWrite(console, "Sorting File Records\n");
    setColour(console, PcColour::lightGreen);
    consolePrint(console, "Writing System Report: %s\n", store.settings.systemReportName.c_str());
    writeSystemReport(store, figures, console, report);
}

void jsonPhase(Store& store, const StatisticsModel& model, TextWriter& out) {
    setColour(store.console, PcColour::lightCyan);
    consolePrint(store.console, "Writing JSON: %s\n", store.settings.jsonFileName.c_str());
    writeStatisticsJson(model, out);
}

void webPagePhase(Store& store, const StatisticsModel& model, const History* history,
                  TextWriter& out) {
    setColour(store.console, PcColour::lightCyan);
    consolePrint(store.console, "Writing web page: %s\n", store.settings.htmlFileName.c_str());
    writeWebPage(model, history, out);
}

}  // namespace calsum
