/*
 * Builds the strings that the page and its charts put into their markup. Names are first reduced
 * to showable characters, then turned into UTF-8, and escaped last. Figures are written as plain
 * digits and then pass through one grouping step that adds the commas.
 */
#include "export/page_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "text/ascii.h"
#include "text/cp437.h"
#include "text/format.h"
#include "text/utf8.h"

namespace calsum {

std::string escapeHtml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    // One pass over the source, so the ampersand of an entity just added is not escaped again.
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string pageText(std::string_view bytes) {
    return escapeHtml(cp437ToUtf8(shownName(bytes)));
}

std::string givenPageText(std::string_view bytes) {
    return escapeHtml(utf8OrCp437(shownName(bytes)));
}

std::string groupedDigits(std::string number) {
    const std::size_t start = !number.empty() && number[0] == '-' ? 1 : 0;
    // Without a point find returns npos, which min turns into the length. "-1234567" has start 1
    // and end 8, so commas go in where 6 and 3 digits remain: "-1,234,567".
    const std::size_t end = std::min(number.find('.'), number.size());
    if (end - start < 5)
        return number;
    std::string grouped = number.substr(0, start);
    for (std::size_t at = start; at < end; ++at) {
        if (at > start && (end - at) % 3 == 0)
            grouped += ',';
        grouped += number[at];
    }
    return grouped + number.substr(end);
}

// to_chars gives printf's digits without its cost, which a history's table of thousands of
// periods would feel.
std::string decimalText(std::optional<double> value, int places) {
    if (!value || !std::isfinite(*value))
        return "\u2013";
    char digits[400];
    const std::to_chars_result end =
        std::to_chars(digits, digits + sizeof digits, *value, std::chars_format::fixed, places);
    // The largest double has 309 whole digits, so 400 characters run out only with many decimals;
    // formatText then does the work.
    if (end.ec != std::errc())
        return groupedDigits(formatText("%.*f", places, *value));
    return groupedDigits(std::string(digits, end.ptr));
}

std::string numberText(int64_t value) {
    // An int64_t takes at most 20 characters with its sign, so to_chars has room enough.
    char digits[24];
    return groupedDigits(
        std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr));
}

std::string hourText(int32_t hour) {
    return formatText("%02d:00", hour);
}

}  // namespace calsum
