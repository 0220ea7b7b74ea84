#pragma once
// The history as the JSON document the file holds.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "history/history.h"
#include "text/text_file.h"

namespace calsum {

inline constexpr const char* kHistorySchema = "calsum-history";
// The largest history a run reads, and so the largest it writes.
inline constexpr std::size_t kLargestHistory = std::size_t{64} << 20;

// The history in bytes (empty: an empty history), kept as the history's document. On
// damage, the reason ("it is not JSON", ...) and history is left empty.
std::optional<std::string> readHistory(std::string bytes, History& history);
// One entry, as JSON text: the period it describes, checked as the history's entries are;
// none when it lacks what the outputs need.
std::optional<HistoryPeriod> readHistoryEntry(std::string_view entry);
// The size of the document writeHistory writes.
std::size_t historySize(const History& history);
void writeHistory(const History& history, TextWriter& out);

}  // namespace calsum
