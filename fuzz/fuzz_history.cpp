// The history reader on arbitrary documents, as a run reads its history file: a document
// it accepts is written back, reads back, and is written back to the same bytes; the
// overlap marks and the trends are made from it as the page makes them.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "history/history_json.h"
#include "history/overlap_marks.h"
#include "history/trend_figures.h"

namespace {

std::string written(const calsum::History& history) {
    std::string bytes;
    calsum::TextWriter out;
    calsum::openMemoryWriter(out, bytes);
    out.dosLineEnds = false;
    calsum::writeHistory(history, out);
    if (bytes.size() != calsum::historySize(history))
        std::abort();
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    calsum::History history;
    if (calsum::readHistory(std::string(reinterpret_cast<const char*>(data), size), history))
        return 0;
    const std::string once = written(history);
    calsum::History again;
    if (calsum::readHistory(once, again) || written(again) != once ||
        again.periods.size() != history.periods.size())
        std::abort();
    if (calsum::overlapMarks(again).size() != again.periods.size())
        std::abort();
    if (!again.periods.empty())
        calsum::computeTrendFigures(again, again.periods.back(), calsum::TopLists());
    return 0;
}
