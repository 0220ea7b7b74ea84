#pragma once
// The board's history: its periods, one entry a period, in date order. Entries of other
// runs are kept as they were read; a damaged history is never written.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calsum {

inline constexpr int kHistoryVersion = 1;

// Where some text lies in the bytes the history was read from.
struct TextRange {
    std::size_t at = 0;
    std::size_t size = 0;
};

// What the outputs show of a period.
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
    // The whole entry as the document holds it: this run's as text, one read as its bytes.
    std::string entry;
    TextRange read;
};

// A key of the document's top level, in the order they were read.
struct HistoryMember {
    enum class Kind { schema, version, periods, other } kind;
    TextRange text;  // of an other key: its name, value and what lies between
};

struct History {
    std::vector<HistoryPeriod> periods;    // by first date
    std::string document{};                // the bytes read (empty for a new history)
    std::vector<HistoryMember> members{};  // empty for a new history
};

// The entry's JSON text as the document holds it.
std::string_view entryText(const History& history, const HistoryPeriod& period);

bool byFirstDate(const HistoryPeriod& a, const HistoryPeriod& b);
// One period, one entry: two entries are the same period when their keys are equal. A
// week or month is the same period as an entry of the same unit and the same calendar
// first day; any other period, as an entry without a unit and with the same first date.
// An entry with a unit is never the same period as one without.
std::string periodKey(const HistoryPeriod& period);
// Added in date order, in the place of an entry of the same period.
void addPeriod(History& history, HistoryPeriod period);

}  // namespace calsum
