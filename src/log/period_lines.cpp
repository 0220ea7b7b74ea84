#include "log/period_lines.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

#include "log/input_phase.h"
#include "log/log_words.h"
#include "text/simd.h"

namespace calsum {
namespace {

constexpr std::size_t kBlockBytes = 1 << 16;
// Read past a block's end, so that a line starting at the end still shows its first bytes.
constexpr std::size_t kOverlap = 128;
static_assert(kOverlap > kPrefixLength + 1 && kOverlap >= kKeptLineBytes);

// A line seen by its start: its first bytes (at most kOverlap), where it starts, how long it
// is up to its LF, and whether one ends it.
struct LineStart {
    std::string_view bytes;
    uint64_t offset = 0;
    std::size_t length = 0;
    bool ended = false;
};

// A call line taken: a run goes on, or one begins (before reading backwards, after forwards).
void noteCallLine(std::optional<DayRun>& run, const LineStart& line, const DayWords& words) {
    if (!run || !(run->words == words)) {
        run.emplace();
        run->words = words;
        const std::string_view text = words.view();
        const std::size_t blank = text.find(' ');
        run->date = calendarDay(text.substr(0, blank), text.substr(blank + 1));
    }
    run->offset = line.offset;
    run->firstSize = std::min({kKeptLineBytes, line.length, line.bytes.size()});
    std::memcpy(run->firstBytes.data(), line.bytes.data(), run->firstSize);
}

// Where the last LF among the first limit bytes stands, if there is one. Sixteen bytes at
// a time with SSE2: the search reads every byte of the period backwards.
const char* lastLineFeed(const char* bytes, std::size_t limit) {
    std::size_t at = limit;
#if CALSUM_SSE2
    const __m128i feeds = _mm_set1_epi8('\n');
    for (; at >= 16; at -= 16) {
        assert(at <= limit);  // the 16 bytes loaded lie among the first limit
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at - 16));
        if (const auto hits =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, feeds)));
            hits != 0)
            return bytes + at - 16 + (31 - std::countl_zero(hits));
    }
#endif
    while (at > 0)
        if (bytes[--at] == '\n')
            return bytes + at;
    return nullptr;
}

bool readBlockAt(EarlierRuns& runs, uint64_t from, std::size_t size) {
    TextReader& log = *runs.log;
    std::size_t got = 0;
    while (got < size) {
        const long long n =
            log.source.readAt(from + got, runs.block.data() + got, size - got, log.error);
        if (n <= 0) {
            if (n == 0)  // the file was cut shorter a moment ago
                log.reason = "the log changed while it was read";
            runs.failed = true;
            log.readError = true;
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// The block before the one held (the last block first), with the start of the one after.
bool readBlockBefore(EarlierRuns& runs) {
    const uint64_t to = runs.haveBlock ? runs.blockFrom : runs.length;
    const uint64_t from = to > kBlockBytes ? to - kBlockBytes : 0;
    const auto size = static_cast<std::size_t>(std::min(to + kOverlap, runs.length) - from);
    if (!readBlockAt(runs, from, size))
        return false;
    runs.blockFrom = from;
    runs.blockOwn = static_cast<std::size_t>(to - from);
    runs.blockSize = size;
    runs.haveBlock = true;
    return true;
}

// The lines from the last one back to the first.
bool previousLine(EarlierRuns& runs, LineStart& line) {
    while (!runs.atStart && !runs.failed) {
        if (runs.haveBlock) {
            const auto limit = static_cast<std::size_t>(
                std::min<uint64_t>(runs.lineEnd - runs.blockFrom, runs.blockOwn));
            const char* bytes = runs.block.data();
            assert(limit <= runs.blockSize);  // the bytes searched were read
            const char* found = lastLineFeed(bytes, limit);
            if (found != nullptr || runs.blockFrom == 0) {
                const std::size_t start =
                    found == nullptr ? 0 : static_cast<std::size_t>(found - bytes) + 1;
                line.offset = runs.blockFrom + start;
                line.length = static_cast<std::size_t>(runs.lineEnd - line.offset);
                line.ended = runs.lineEnd < runs.length;
                line.bytes =
                    std::string_view(bytes + start, std::min(runs.blockSize - start, kOverlap));
                runs.atStart = found == nullptr;
                runs.lineEnd = line.offset - (found == nullptr ? 0 : 1);
                if (line.offset < runs.length)
                    return true;  // bytes after the last LF are a line; nothing after it is none
                continue;
            }
        }
        if (runs.length == 0) {
            runs.atStart = true;
            break;
        }
        readBlockBefore(runs);
    }
    return false;
}

// A compressed log, unpacked once to its end: its runs in order.
void readRunsForwards(EarlierRuns& runs, TextReader& log) {
    std::vector<char> buffer(kBlockBytes);
    std::string start;  // the first bytes of the line being read
    LineStart line;
    std::optional<DayRun> current;
    const auto endLine = [&](bool ended) {
        line.bytes = start;
        line.ended = ended;
        if (const auto words = callLineWords(line.bytes, line.length, ended)) {
            if (current && !(current->words == *words)) {
                runs.read.push_back(std::move(*current));
                current.reset();
            }
            if (!current)
                noteCallLine(current, line, *words);
        }
    };
    uint64_t offset = 0;  // of buffer[0]
    for (;;) {
        const long long n = log.source.read(buffer.data(), buffer.size(), log.error, log.reason);
        if (n < 0) {
            runs.failed = log.readError = true;
            return;
        }
        if (n == 0)
            break;
        const auto size = static_cast<std::size_t>(n);
        for (std::size_t at = 0; at < size;) {
            const char* bytes = buffer.data() + at;
            const void* feed = std::memchr(bytes, '\n', size - at);
            const std::size_t part =
                feed == nullptr ? size - at
                                : static_cast<std::size_t>(static_cast<const char*>(feed) - bytes);
            start.append(bytes, std::min(part, kOverlap - std::min(kOverlap, start.size())));
            line.length += part;
            if (feed == nullptr)
                break;
            endLine(true);
            at += part + 1;
            start.clear();
            line = LineStart{};
            line.offset = offset + at;
        }
        offset += size;
    }
    if (line.length > 0)
        endLine(false);
    if (current)
        runs.read.push_back(std::move(*current));
    runs.length = offset;
}

}  // namespace

std::optional<DayWords> callLineWords(std::string_view bytes, std::size_t length, bool ended) {
    if (length < kPrefixLength || bytes.size() < kPrefixLength || bytes[0] != '+')
        return std::nullopt;  // shorter than the prefix, or no call line
    std::size_t text = length;
    if (ended && text > 0 && text <= bytes.size() && bytes[text - 1] == '\r')
        --text;  // CR LF is one line end
    // The piece the input phase reads: its "\n" kept when it fits, the text cut at a NUL.
    std::size_t piece = std::min(ended ? text + 1 : text, kLogLineChars);
    const std::size_t looked = std::min({piece, text, bytes.size()});
    if (const void* nul = std::memchr(bytes.data(), '\0', looked))
        piece = static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data());
    if (piece <= kPrefixLength)
        return std::nullopt;
    char prefix[kPrefixLength + 1];  // the prefix, and one byte that is none of it
    std::memcpy(prefix, bytes.data(), kPrefixLength);
    prefix[kPrefixLength] = '\n';
    const PrefixWords found = prefixWords(std::string_view(prefix, sizeof prefix));
    DayWords words;
    char* out = words.text.data();
    std::memcpy(out, found.day.data(), found.day.size());
    out[found.day.size()] = ' ';
    std::memcpy(out + found.day.size() + 1, found.month.data(), found.month.size());
    words.size = found.day.size() + 1 + found.month.size();
    return words;
}

void startEarlierRuns(EarlierRuns& runs, TextReader& log) {
    runs = EarlierRuns{};
    runs.log = &log;
    if (log.source.plainLength && log.source.plainLength(runs.length)) {
        runs.lineEnd = runs.length;
        runs.block.resize(kBlockBytes + kOverlap);
        return;
    }
    runs.forwards = true;
    if (log.source.read)
        readRunsForwards(runs, log);
    else
        runs.failed = log.readError = true;  // bytes that can be read only once
}

bool earlierRun(EarlierRuns& runs, DayRun& run) {
    if (runs.forwards) {
        if (runs.read.empty())
            return false;
        run = std::move(runs.read.back());
        runs.read.pop_back();
        return true;
    }
    LineStart line;
    while (previousLine(runs, line)) {
        const std::optional<DayWords> words = callLineWords(line.bytes, line.length, line.ended);
        if (!words)
            continue;
        const bool another = runs.pending && !(runs.pending->words == *words);
        std::optional<DayRun> complete;
        if (another)
            complete.swap(runs.pending);
        noteCallLine(runs.pending, line, *words);
        if (complete) {
            run = std::move(*complete);
            return true;
        }
    }
    if (runs.failed || !runs.pending)
        return false;
    run = std::move(*runs.pending);
    runs.pending.reset();
    return true;
}

}  // namespace calsum
