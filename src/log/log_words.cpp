#include "log/log_words.h"

namespace calsum {

namespace {

constexpr auto kPrefixSeparators = SeparatorSet<' '>{};
constexpr std::size_t kTimeEnd = 17;  // the blank after the time, as the board writes it

PrefixWords cutPrefixWords(std::string_view line) {
    std::string_view prefix = line.substr(0, kPrefixLength);  // never words of the message
    cutLineWord(prefix, kPrefixSeparators, line);              // the kind character
    PrefixWords words;
    words.day = cutLineWord(prefix, kPrefixSeparators, line);
    words.month = cutLineWord(prefix, kPrefixSeparators, line);
    words.time = cutLineWord(prefix, kPrefixSeparators, line);
    return words;
}

// Bit i set when column i of the first 16 is a blank.
unsigned blankColumns(const char* line) {
#ifdef __SSE2__
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '))));
#else
    unsigned blanks = 0;
    for (unsigned column = 0; column < 16; ++column)
        blanks |= static_cast<unsigned>(line[column] == ' ') << column;
    return blanks;
#endif
}

}  // namespace

// The board writes "+ 22 Jun 20:29:26 OPUS ", a one-digit hour blank-padded. With the
// blanks at just those columns the cut would take the words at fixed columns, so they are
// taken there without cutting.
PrefixWords prefixWords(std::string_view line) {
    constexpr unsigned kBoardBlanks = 1u << 1 | 1u << 4 | 1u << 8;
    constexpr unsigned kPaddedHour = 1u << 9;
    const unsigned blanks = blankColumns(line.data());
    if ((blanks & ~kPaddedHour) != kBoardBlanks || line[kTimeEnd - 1] == ' ' ||
        line[kTimeEnd] != ' ')
        return cutPrefixWords(line);
    const std::size_t timeStart = blanks & kPaddedHour ? 10 : 9;
    return {line.substr(2, 2), line.substr(5, 3), line.substr(timeStart, kTimeEnd - timeStart)};
}

}  // namespace calsum
