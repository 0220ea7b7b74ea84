#pragma once
// Feeding log lines to the interpreters with the run driver's dispatch rules.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/store.h"
#include "log/call_line.h"
#include "log/transfer_line.h"
#include "text/format.h"

namespace calsum::test {

struct LogFeed {
    Store& store;
    bool firstCallLine = true;
};

// 1 to go on, -1 when an interpreter found its table full.
inline int32_t feedLine(LogFeed& feed, const std::string& line) {
    Store& store = feed.store;
    store.logLine = line;
    const char kind = line.empty() ? '\0' : line.front();
    if (kind == '+') {
        const int32_t result = interpretCallLine(store, feed.firstCallLine);
        feed.firstCallLine = false;
        return result;
    }
    if (kind == '=' && !store.skipTransfers)
        return interpretTransferLine(store);
    if (kind == '*')
        store.skipTransfers = true;
    return 1;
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
