/*
 * Lays the history out as JSON text, either to measure it or to write it. Both public functions
 * run the same walk over the document and differ only in what they do with each piece, so the size
 * counted equals the length of the text handed to the writer, as long as the history doesn't
 * change between the two calls.
 */
#include <string>
#include <vector>

#include "history/history_json.h"

namespace calsum {
namespace {

// The document, piece by piece: the top level's keys in the order they were read (CalSum's
// own written anew, the others as read), each entry as the document holds it.
template <typename Put>
void putDocument(const History& history, const Put& put) {
    using Kind = HistoryMember::Kind;
    static const std::vector<HistoryMember> kNewDocument = {
        {Kind::schema, {}}, {Kind::version, {}}, {Kind::periods, {}}};
    static const std::string kSchema = std::string("\"schema\": \"") + kHistorySchema + "\"";
    static const std::string kVersion = "\"version\": " + std::to_string(kHistoryVersion);
    const std::string_view document = history.document;
    // The separator goes before each member, so no comma follows the last one: the first gets only
    // a line break, later ones a comma too.
    const char* separator = "\n  ";
    put("{");
    // A history with no members read gets the three keys of a new document.
    for (const HistoryMember& member : history.members.empty() ? kNewDocument : history.members) {
        put(separator);
        separator = ",\n  ";
        switch (member.kind) {
            case Kind::schema:
                put(kSchema);
                break;
            case Kind::version:
                put(kVersion);
                break;
            case Kind::periods: {
                put("\"periods\": [");
                const char* before = "\n    ";
                for (const HistoryPeriod& period : history.periods) {
                    put(before);
                    before = ",\n    ";
                    put(entryText(history, period));
                }
                // With no periods the bracket closes on the same line, giving [].
                put(history.periods.empty() ? "]" : "\n  ]");
                break;
            }
            case Kind::other:
                // The offsets count from the start of history.document, so that text must still be
                // the one they were measured in.
                put(document.substr(member.text.at, member.text.size));
                break;
        }
    }
    put("\n}\n");
}

}  // namespace

std::size_t historySize(const History& history) {
    std::size_t size = 0;
    putDocument(history, [&size](std::string_view piece) { size += piece.size(); });
    return size;
}

void writeHistory(const History& history, TextWriter& out) {
    putDocument(history, [&out](std::string_view piece) { writeText(out, piece); });
}

}  // namespace calsum
