#pragma once
// The start of a log's last days, for a run that reads only those: a day is a run of
// consecutive call lines with one date, as the call-line interpreter takes them.
#include <cstddef>
#include <cstdint>

#include "text/text_file.h"

namespace calsum {

struct PeriodStart {
    uint64_t offset = 0;  // of the first call line of the first day kept; 0: the whole log
    uint64_t end = 0;     // the offset where this pass found the log's end
};

// Reads the log to its end, in lines of at most maxChars as the input phase reads them.
// On a read error log.readError is set and the result means nothing.
PeriodStart findPeriodStart(TextReader& log, int32_t days, std::size_t maxChars);

}  // namespace calsum
