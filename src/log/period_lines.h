#pragma once
// The log's call lines for finding a period, one run of call lines with one date at a time:
// read backwards from the end of a plain file in blocks, or forwards from a compressed one.
// A line is what the input phase reads as one (its first piece; the rest of a long line,
// a NUL or a CR before the LF as there), except that a 0x1A ends nothing: for finding the
// period and its years the log is the whole file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar.h"
#include "log/log_words.h"
#include "text/text_file.h"

namespace calsum {

// A call line's day and month words with one blank between them ("22 Jun"); both lie in
// the line's prefix.
struct DayWords {
    std::array<char, kPrefixLength> text{};
    std::size_t size = 0;
    std::string_view view() const { return {text.data(), size}; }
    bool operator==(const DayWords& other) const { return view() == other.view(); }
};

// How many bytes of a run's first call line are kept to tell it again.
inline constexpr std::size_t kKeptLineBytes = 64;

// Consecutive call lines that the call-line interpreter takes, with the same day and month
// words: a day as the last days count them.
struct DayRun {
    uint64_t offset = 0;  // of its first call line
    DayWords words;
    std::optional<CalendarDay> date;  // when those words are a date
    // The first bytes of its first call line, as in the file.
    std::array<char, kKeptLineBytes> firstBytes{};
    std::size_t firstSize = 0;
    std::string_view firstLine() const { return {firstBytes.data(), firstSize}; }
};

// The day and month words of a line (its bytes up to, not with, its LF; ended says whether
// an LF ends it) when the call-line interpreter takes it.
std::optional<DayWords> callLineWords(std::string_view bytes, std::size_t length, bool ended);

// The runs of a log from the last one back to the first.
struct EarlierRuns {
    TextReader* log = nullptr;
    uint64_t length = 0;  // the bytes the file held when the search began
    // A plain file, read through log's source in blocks from its end, no further back than
    // the runs asked for: the block, where it lies, how much of it is its own (the rest
    // repeats the start of the block after it), and where the next line back ends.
    std::vector<char> block;
    uint64_t blockFrom = 0;
    std::size_t blockOwn = 0;
    std::size_t blockSize = 0;  // the bytes read into it
    bool haveBlock = false;
    uint64_t lineEnd = 0;
    bool atStart = false;           // the file's first line was given
    std::optional<DayRun> pending;  // the run being put together, not yet complete
    // A compressed file, read forwards once: every run, the last at the back.
    std::vector<DayRun> read;
    bool forwards = false;
    bool failed = false;  // a read failed: log.readError and its texts are set
};

// Starts on log, which must not have been read yet: a plain file is read from its end,
// any other is read forwards through its source to its end first. length is set to the
// bytes the file held.
void startEarlierRuns(EarlierRuns& runs, TextReader& log);
// The run before the last one given; false when there is none (or a read failed).
bool earlierRun(EarlierRuns& runs, DayRun& run);

}  // namespace calsum
