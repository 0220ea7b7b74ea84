#pragma once
// The board's history: a JSON document of its periods, one entry a period, in date order.
// Entries of other runs are kept as they were read; a damaged history is never written.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/statistics_model.h"
#include "text/text_file.h"

namespace calsum {

inline constexpr int kHistoryVersion = 1;

// What the page shows of a period; entry is the whole entry, as JSON text.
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
    std::string entry;
};

struct History {
    std::vector<HistoryPeriod> periods;  // by first date
};

// The history in bytes (empty: an empty history). On damage, the reason ("it is not
// JSON", ...) and history is left empty.
std::optional<std::string> readHistory(std::string_view bytes, History& history);
// This run's period, from the figures its JSON shows; none when the period has no date.
std::optional<HistoryPeriod> historyPeriod(const StatisticsModel& model);
// Added in date order; an entry with the same first date is replaced.
void addPeriod(History& history, HistoryPeriod period);
// Whether the period shares a day with another entry (which starts on another day).
bool overlapsAnother(const History& history, std::size_t index);
void writeHistory(const History& history, TextWriter& out);

}  // namespace calsum
