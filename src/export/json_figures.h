#pragma once
// What the JSON file and the history write alike: texts, printed figures, the totals.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "export/statistics_model.h"

namespace calsum::json_out {

using Json = nlohmann::ordered_json;

// Code page 437 bytes as a UTF-8 string.
Json text(const std::string& bytes);
// A text the operator gave (the title, the log's name): UTF-8 when it is that.
Json givenText(const std::string& bytes);
// null for an empty text.
Json textOrNull(const std::string& bytes);
// A figure rounded as the reports print it (printf's rounding); null when it is not a
// finite number.
Json printed(double value, int places);
Json printed(const std::optional<float>& value, int places);
// The JSON's "totals".
Json totalsJson(const StatisticsModel& model);

// The JSON's "protocols": the transfers per protocol.
Json protocolsJson(const ProtocolCounts& protocols);

}  // namespace calsum::json_out
