/*
 * Finds in one pass where the last given number of days begins in a log. A call line dated unlike
 * the call line before it opens a day, and a queue keeps the offsets of the latest such lines. Its
 * front is the answer once more days were seen than asked for.
 */
#include "log/period_start.h"

#include <deque>
#include <string>
#include <string_view>

#include "log/log_words.h"

namespace calsum {

PeriodStart findPeriodStart(TextReader& log, int32_t days, std::size_t maxChars) {
    const auto kept = static_cast<std::size_t>(days);
    std::deque<uint64_t> dayStarts;  // the latest days' first call lines, at most kept
    std::size_t dayCount = 0;
    std::string date;  // day and month of the latest call line taken
    std::string spill;
    std::string_view line;
    // The offset is taken before each read, so it is where that line starts.
    for (uint64_t offset = nextLineOffset(log); readLogLine(log, line, spill, maxChars);
         offset = nextLineOffset(log)) {
        if (line.size() <= kPrefixLength || line[0] != '+')
            continue;
        const PrefixWords prefix = prefixWords(line);
        const std::size_t size = prefix.day.size() + 1 + prefix.month.size();
        if (dayCount > 0 && date.size() == size &&
            date.compare(0, prefix.day.size(), prefix.day) == 0 && date[prefix.day.size()] == ' ' &&
            date.compare(prefix.day.size() + 1, prefix.month.size(), prefix.month) == 0)
            continue;
        date.assign(prefix.day).append(" ").append(prefix.month);
        ++dayCount;
        dayStarts.push_back(offset);
        if (dayStarts.size() > kept)
            dayStarts.pop_front();
    }
    PeriodStart start;
    start.end = nextLineOffset(log);
    // With days 2 and dates 1, 2 and 3 Jun, the queue ends holding 2 and 3 Jun, and 2 Jun is the
    // start.
    if (dayCount > kept)
        start.offset = dayStarts.front();
    return start;
}

}  // namespace calsum
