#include "log/log_words.h"

namespace calsum {

namespace {

constexpr auto kPrefixSeparators = SeparatorSet<' '>{};
constexpr std::size_t kTimeEnd = 17;  // the blank after the time, as the board writes it
constexpr auto kWordSeparators = SeparatorSet<' ', ',', '\n'>{};
constexpr auto kThirdWordSeparators = SeparatorSet<' ', '.', ',', '\n'>{};

PrefixWords cutPrefixWords(std::string_view line) {
    std::string_view prefix = line.substr(0, kPrefixLength);  // never words of the message
    cutLineWord(prefix, kPrefixSeparators, line);             // the kind character
    PrefixWords words;
    words.day = cutLineWord(prefix, kPrefixSeparators, line);
    words.month = cutLineWord(prefix, kPrefixSeparators, line);
    words.time = cutLineWord(prefix, kPrefixSeparators, line);
    return words;
}

}  // namespace

MessageWords cutMessageWords(std::string_view message, std::string_view line) {
    MessageWords words;
    words.word1 = cutLineWord(message, kWordSeparators, line);
    words.word2 = cutLineWord(message, kWordSeparators, line);
    words.word3 = cutLineWord(message, kThirdWordSeparators, line);
    words.rest = message;
    return words;
}

// The board writes "+ 22 Jun 20:29:26 OPUS ", a one-digit hour blank-padded. With the
// blanks at just those columns the cut would take the words at fixed columns, so they are
// taken there without cutting.
PrefixWords prefixWords(std::string_view line) {
    constexpr unsigned kBoardBlanks = 1u << 1 | 1u << 4 | 1u << 8;
    constexpr unsigned kPaddedHour = 1u << 9;
    const unsigned blanks = separatorBits<' '>(line.data());
    if ((blanks & ~kPaddedHour) != kBoardBlanks || line[kTimeEnd - 1] == ' ' ||
        line[kTimeEnd] != ' ')
        return cutPrefixWords(line);
    const std::size_t timeStart = blanks & kPaddedHour ? 10 : 9;
    const char* columns = line.data();  // the line is longer than the prefix
    return {{columns + 2, 2}, {columns + 5, 3}, {columns + timeStart, kTimeEnd - timeStart}};
}

}  // namespace calsum
