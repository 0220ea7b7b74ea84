/*
 * Cuts a log line's prefix and message into views of the line, copying nothing. Each cut moves the
 * start of the remaining text forward, so the calls must stay in word order.
 */
#include "log/log_words.h"

namespace calsum {

namespace {

constexpr auto kPrefixSeparators = SeparatorSet<' '>{};
constexpr auto kWordSeparators = SeparatorSet<' ', ',', '\n'>{};
constexpr auto kThirdWordSeparators = SeparatorSet<' ', '.', ',', '\n'>{};

}  // namespace

MessageWords cutMessageWords(std::string_view message, std::string_view line) {
    MessageWords words;
    words.word1 = cutLineWord(message, kWordSeparators, line);
    words.word2 = cutLineWord(message, kWordSeparators, line);
    // The full stop ends this word alone: "off-line. Calls=3" gives "off-line" and leaves "
    // Calls=3" as the rest.
    words.word3 = cutLineWord(message, kThirdWordSeparators, line);
    words.rest = message;
    return words;
}

PrefixWords prefixWords(std::string_view line) {
    std::string_view prefix = line.substr(0, kPrefixLength);  // never words of the message
    cutLineWord(prefix, kPrefixSeparators, line);             // the kind character
    PrefixWords words;
    words.day = cutLineWord(prefix, kPrefixSeparators, line);
    words.month = cutLineWord(prefix, kPrefixSeparators, line);
    words.time = cutLineWord(prefix, kPrefixSeparators, line);
    return words;
}

}  // namespace calsum
