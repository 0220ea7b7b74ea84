#include "history/overlap_marks.h"

#include <string>

namespace calsum {

// The periods stand by first date and none ends before it begins, so a period overlaps an
// earlier one when the latest end before it reaches its first day, and a later one when
// the next one begins by its last day.
std::vector<bool> overlapMarks(const History& history) {
    const std::vector<HistoryPeriod>& periods = history.periods;
    std::vector<bool> marks(periods.size(), false);
    const std::string* latestEnd = nullptr;
    for (std::size_t at = 0; at < periods.size(); ++at) {
        const HistoryPeriod& period = periods[at];
        if (latestEnd != nullptr && period.first <= *latestEnd)
            marks[at] = true;
        if (at + 1 < periods.size() && periods[at + 1].first <= period.last)
            marks[at] = true;
        if (latestEnd == nullptr || *latestEnd < period.last)
            latestEnd = &period.last;
    }
    return marks;
}

}  // namespace calsum
