#pragma once
// The board's history: its periods, one entry a period, in date order. Entries of other
// runs are kept as they were read; a damaged history is never written.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace calsum {

inline constexpr int kHistoryVersion = 1;

// What the outputs show of a period; entry is the whole entry, as JSON text.
struct HistoryPeriod {
    std::string first;  // ISO dates
    std::string last;
    int64_t days = 0;
    bool stoppedEarly = false;
    double calls = 0;
    double newCalls = 0;
    double minutes = 0;
    std::optional<double> utilisationPercent;
    double downloads = 0;
    double uploads = 0;
    std::string unit;                         // "week" or "month"; empty for other periods
    std::string calendarFirst, calendarLast;  // the unit's first and last day; empty without one
    std::optional<double> callers;            // the callers listed; absent in older entries
    std::string entry;
};

struct History {
    std::vector<HistoryPeriod> periods;  // by first date
};

bool byFirstDate(const HistoryPeriod& a, const HistoryPeriod& b);
// Added in date order; an entry with the same first date is replaced.
void addPeriod(History& history, HistoryPeriod period);
// Whether the period shares a day with another entry (which starts on another day).
bool overlapsAnother(const History& history, std::size_t index);

}  // namespace calsum
