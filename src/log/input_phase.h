#pragma once
// The input phase: every log line, read in place, to its interpreter by its first byte.
// The program, the fuzz targets and the tests all feed lines through here.
#include <cstddef>
#include <cstdint>

#include "core/store.h"
#include "platform/console.h"
#include "text/text_file.h"

namespace calsum {

// The longest line the interpreters read; the rest of a longer line is passed over.
inline constexpr std::size_t kLogLineChars = 109;

// How far the input has come, carried from one line to the next.
struct LogInput {
    bool firstCallLine = true;
    int32_t lineCount = 0;   // the log's lines so far, however long
    bool tableFull = false;  // an interpreter found its table full: no more lines are read
};

// Reads and interprets the reader's lines until its end or a full table, showing the line
// counter. store.logLine holds a line only when it has to be put together.
void readLogLines(Store& store, Console& console, TextReader& log, LogInput& input);
// The whole log, then the counter's last value and, after a full table, the texts that
// say the run ended early.
void readLog(Store& store, Console& console, TextReader& log);

}  // namespace calsum
