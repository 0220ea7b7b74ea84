#pragma once
// Text for the web page: every text from the log or the settings escaped for HTML, names
// shown as the reports show them, and figures formatted as the reports print them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace calsum {

// Escapes the characters HTML gives a meaning to, in text and in quoted attributes.
std::string escapeHtml(std::string_view text);
// A text from the log, ready for the page: control bytes as '?', code page 437 as UTF-8,
// escaped.
std::string pageText(std::string_view bytes);
// A text the operator gave (the title, the log's name), ready for the page: as pageText,
// but taken as UTF-8 when it is that.
std::string givenPageText(std::string_view bytes);
// A comma every three digits of the whole part when it has five digits or more:
// "12,345", "12,345.67"; "1234" as it is.
std::string groupedDigits(std::string number);
// A figure with the given decimals, its digits grouped; a dash when there is none or it
// is not finite.
std::string decimalText(std::optional<double> value, int places);
// The digits grouped.
std::string numberText(int64_t value);
// "07:00", the start of an hour of the day.
std::string hourText(int32_t hour);

}  // namespace calsum
