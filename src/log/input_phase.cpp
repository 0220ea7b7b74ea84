/*
 * Drives a log through its interpreters line by line and prints what the user is told along the
 * way. readLog owns the LogInput state, hands it to readLogLines, then ends the line counter and
 * adds the closing texts. An interpreter's result steers the loop: 1 goes on, a larger number is
 * the count to report for a download past the list, and anything lower is a full table that stops
 * the reading. Quiet mode holds those single notices back, and summarisePastList takes totals from
 * the user table instead.
 */
#include "log/input_phase.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "log/call_line.h"
#include "log/transfer_line.h"
#include "text/ascii.h"

namespace calsum {
namespace {

constexpr std::string_view kPastListBefore = "Users downloads past user ";
constexpr std::string_view kPastListAfter = " will not be reported.\n";

// Once past the list, every download says so, put together where standard output buffers
// it: a big log has tens of thousands of these lines.
void reportDownloadPastList(Console& console, int32_t count) {
    constexpr std::size_t kDigits = 10;  // of a positive 32-bit count
    // Room is taken for the longest text, 26 + 10 + 23 = 59 bytes, but only the bytes written are
    // committed: a count of 251 commits 52.
    char* const start =
        standardOutputRoom(console, kPastListBefore.size() + kDigits + kPastListAfter.size());
    char* at = std::copy(kPastListBefore.begin(), kPastListBefore.end(), start);
    at = std::to_chars(at, at + kDigits, count).ptr;
    at = std::copy(kPastListAfter.begin(), kPastListAfter.end(), at);
    commitStandardOutput(console, static_cast<std::size_t>(at - start));
}

void reportFullTable(const Store& store, Console& console, std::string_view line) {
    // The %s below needs a terminating NUL, which a string_view does not promise.
    const std::string text(line);
    const bool callers = !line.empty() && line[0] == '+';
    if (callers) {
        standardOutputPrint(console, "Not able to process past user %d.\nStopped at:\n%s\n",
                            store.currentUser, text.c_str());
    } else {
        standardOutputPrint(console, "Not able to continue processing file transfers past %d.\n",
                            store.transferLimit);
        standardOutputPrint(console, "Last line was:\n%s\n", text.c_str());
    }
    if ((callers ? store.userLimit : store.transferLimit) < kMostTableLimit)
        standardOutputPrint(console, "Raise the limit with %s N, up to %d.\n",
                            callers ? "--max-callers" : "--max-files", kMostTableLimit);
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

// For cron's mail: one line per caller instead of one per download past the list.
void summarisePastList(Store& store, Console& console) {
    if (!console.quiet || !outputWanted(store.settings, OutputKind::userReport))
        return;
    // highestUser is itself a slot, hence the <=; the table's size bounds the loop as well, so an
    // empty table is not indexed.
    const auto slots = static_cast<int32_t>(store.userTable.size());
    for (int32_t slot = 0; slot <= store.highestUser && slot < slots; ++slot) {
        const UserRecord& user = userAt(store, slot);
        if (user.downloadCount > kDownloadListSize && !user.name.empty())
            standardOutputPrint(console, "Downloads past the %dth of %s will not be listed: %d.\n",
                                kDownloadListSize, shownName(user.name).c_str(),
                                user.downloadCount - kDownloadListSize);
    }
}

}  // namespace

void readLogLines(Store& store, Console& console, TextReader& log, LogInput& input) {
    // A table found full by an earlier call stays full: nothing more is read and the naming step
    // at the end is not repeated.
    if (input.tableFull)
        return;
    std::string_view line;
    while (readLogLine(log, line, store.logLine, kLogLineChars)) {
        consoleLineCounter(console, input.lineCount);
        int32_t result = 1;
        // An empty line gets a kind that matches no branch, so it is only counted.
        const char kind = line.empty() ? '\0' : line[0];
        if (kind == '+') {
            result = interpretCallLine(store, line, input.firstCallLine);
            input.firstCallLine = false;
        } else if (kind == '=') {
            if (!store.skipTransfers)
                result = interpretTransferLine(store, line);
        } else if (kind == '*') {
            // Nothing in this loop clears the flag, so '=' lines after a '*' line are counted but
            // not interpreted.
            store.skipTransfers = true;
        } else if (kind == '!') {
            standardOutputCarriageReturn(console);
        }
        // Counted before the result is looked at, so the line that met the full table is in
        // reportEarlyStop's number; the count stops at INT32_MAX instead of overflowing.
        if (input.lineCount < INT32_MAX)
            ++input.lineCount;
        if (result != 1) {
            if (result > 1) {
                if (console.quiet)
                    continue;  // summed up, caller by caller, once the log is read
                reportDownloadPastList(console, result);
            } else {
                reportFullTable(store, console, line);
                input.tableFull = true;
                break;
            }
        }
    }
    // Reached at the log's end and after a full table alike.
    nameTransferCallers(store);
}

void readLog(Store& store, Console& console, TextReader& log) {
    LogInput input;
    readLogLines(store, console, log, input);
    finishLineCounter(console);
    if (input.tableFull)
        reportEarlyStop(console, input.lineCount);
    if (!log.readError)  // a log that fails to be read gives no report to speak of
        summarisePastList(store, console);
}

}  // namespace calsum
