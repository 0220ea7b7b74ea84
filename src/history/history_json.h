#pragma once
// The history as the JSON document the file holds.
#include <optional>
#include <string>
#include <string_view>

#include "history/history.h"
#include "text/text_file.h"

namespace calsum {

// The history in bytes (empty: an empty history). On damage, the reason ("it is not
// JSON", ...) and history is left empty.
std::optional<std::string> readHistory(std::string_view bytes, History& history);
// One entry, as JSON text: the period it describes; none when it lacks what the outputs need.
std::optional<HistoryPeriod> readHistoryEntry(std::string_view entry);
void writeHistory(const History& history, TextWriter& out);

}  // namespace calsum
