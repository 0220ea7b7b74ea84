#pragma once
// Feeding log lines to the input phase as the program reads them: in place, from a reader
// over their bytes, with the program's own dispatch by the first byte.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/store.h"
#include "log/call_line.h"
#include "log/input_phase.h"
#include "log/transfer_line.h"
#include "platform/console.h"
#include "text/format.h"

namespace calsum::test {

struct LogFeed {
    explicit LogFeed(Store& fedStore) : store(fedStore) {}
    Store& store;
    Console console = memoryConsole();
    LogInput input;
};

// The bytes of one or more lines; 1 to go on, -1 once an interpreter found its table full.
inline int32_t feedLine(LogFeed& feed, const std::string& line) {
    TextReader reader;
    openMemoryReader(reader, line);
    readLogLines(feed.store, feed.console, reader, feed.input);
    return feed.input.tableFull ? -1 : 1;
}

inline std::string standardOutput(LogFeed& feed) {
    flushConsole(feed.console);
    return feed.console.standardOutputText;
}

// The line's text: a NUL ends it.
inline std::string_view lineText(const std::string& line) {
    const std::string_view text(line);
    return text.substr(0, text.find('\0'));
}

// The interpreters on a line set by hand in store.logLine (its text ends at a NUL), as the
// reader leaves a line it put together.
inline int32_t interpretCallLine(Store& store, bool firstCallLine) {
    return calsum::interpretCallLine(store, lineText(store.logLine), firstCallLine);
}

inline int32_t interpretTransferLine(Store& store) {
    return calsum::interpretTransferLine(store, lineText(store.logLine));
}

// Stops at the first line that returns -1, as the driver does.
inline int32_t feedLines(LogFeed& feed, const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        if (feedLine(feed, line) == -1)
            return -1;
    return 1;
}

// A line as the board writes it: "+ 22 Jun 20:29:26 OPUS message\n"; a one-digit hour
// ("9:05:17") is blank-padded so that the message starts at column 23.
inline std::string boardLine(char kind, std::string_view date, std::string_view time,
                             std::string_view message) {
    return formatText("%c %.*s %8.*s OPUS %.*s\n", kind, static_cast<int>(date.size()), date.data(),
                      static_cast<int>(time.size()), time.data(), static_cast<int>(message.size()),
                      message.data());
}

inline std::string callLine(std::string_view message, std::string_view date = "22 Jun",
                            std::string_view time = "20:29:26") {
    return boardLine('+', date, time, message);
}

inline std::string transferLine(std::string_view message) {
    return boardLine('=', "22 Jun", "20:31:40", message);
}

}  // namespace calsum::test
