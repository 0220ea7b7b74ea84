#include "log/input_phase.h"

#include <charconv>
#include <cstring>
#include <string>

#include "log/call_line.h"
#include "log/transfer_line.h"

namespace calsum {
namespace {

// Once past the list, every download says so: put together where it is written.
void reportDownloadPastList(Console& console, int32_t count) {
    constexpr std::string_view kBefore = "Users downloads past user ";
    constexpr std::string_view kAfter = " will not be reported.\n";
    constexpr std::size_t kDigits = 11;  // an int32_t with its sign
    char* text = standardOutputRoom(console, kBefore.size() + kDigits + kAfter.size());
    std::memcpy(text, kBefore.data(), kBefore.size());
    char* end = std::to_chars(text + kBefore.size(), text + kBefore.size() + kDigits, count).ptr;
    std::memcpy(end, kAfter.data(), kAfter.size());
    end += kAfter.size();
    commitStandardOutput(console, static_cast<std::size_t>(end - text));
}

void reportFullTable(const Store& store, Console& console, char kind, std::string_view line) {
    const std::string text(line);
    if (kind == '+') {
        standardOutputPrint(console, "Not able to process past user %d.\nStopped at:\n%s\n",
                            store.currentUser, text.c_str());
    } else {
        standardOutputPrint(console, "Not able to continue processing file transfers past %d.\n",
                            store.transferLimit);
        standardOutputPrint(console, "Last line was:\n%s\n", text.c_str());
    }
}

void reportEarlyStop(Console& console, int32_t lineCount) {
    standardOutputWrite(console,
                        "\nProgram ended early. Not enough room to process the input file\n");
    standardOutputPrint(console, "Processed %d lines", lineCount);
    if (lineCount > 6000)
        standardOutputWrite(console,
                            " which is far too many lines.\nPlease edit your logfile to a "
                            "reasonable size.\n");
    else
        standardOutputWrite(console,
                            ", try editing your logfile to a smaller size, say a week's worth\n");
}

}  // namespace

void readLogLines(Store& store, Console& console, TextReader& log, LogInput& input) {
    if (input.tableFull)
        return;
    // Kept in locals while the lines go by: the store's counts could alias them otherwise.
    bool firstCallLine = input.firstCallLine;
    int32_t lineCount = input.lineCount;
    std::string_view line;
    while (readLogLine(log, line, store.logLine, kLogLineChars)) {
        consoleLineCounter(console, lineCount);
        int32_t result = 1;
        const char kind = line.empty() ? '\0' : line[0];
        if (kind == '+') {
            result = interpretCallLine(store, line, firstCallLine);
            firstCallLine = false;
        } else if (kind == '=') {
            if (!store.skipTransfers)
                result = interpretTransferLine(store, line);
        } else if (kind == '*') {
            store.skipTransfers = true;
        } else if (kind == '!') {
            standardOutputCarriageReturn(console);
        }
        if (lineCount < INT32_MAX)
            ++lineCount;
        if (result != 1) {
            if (result > 1) {
                reportDownloadPastList(console, result);
            } else {
                reportFullTable(store, console, kind, line);
                input.tableFull = true;
                break;
            }
        }
    }
    input.firstCallLine = firstCallLine;
    input.lineCount = lineCount;
    nameTransferCallers(store);
}

void readLog(Store& store, Console& console, TextReader& log) {
    LogInput input;
    readLogLines(store, console, log, input);
    finishLineCounter(console);
    if (input.tableFull)
        reportEarlyStop(console, input.lineCount);
}

}  // namespace calsum
