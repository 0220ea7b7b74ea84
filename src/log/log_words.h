#pragma once
// Cutting log lines into words the way the board's log is laid out: a 23-character
// prefix, then the message; words taken from one running position, as strtok takes them.
#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/words.h"
#include "text/simd.h"

namespace calsum {

constexpr std::size_t kPrefixLength = 23;

// The message of a line longer than the prefix: the line from column 23 to its end (the
// rightOf all but 23 characters).
inline std::string_view messageOf(std::string_view line) {
    return line.substr(kPrefixLength);
}

// A separator set fixed at compile time, so that each test is a compare with a constant.
template <char... Separators>
struct SeparatorSet {
    static constexpr bool contains(char c) { return ((c == Separators) || ...); }
};

constexpr std::size_t kChunk = 16;

// Bit i set when byte i of the 16 at chunk is one of the separators.
template <char... Separators>
inline unsigned separatorBits(const char* chunk) {
#if CALSUM_SSE2
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunk));
    __m128i hits = _mm_setzero_si128();
    ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(Separators)))), ...);
    return static_cast<unsigned>(_mm_movemask_epi8(hits));
#else
    unsigned bits = 0;
    for (unsigned at = 0; at < kChunk; ++at)
        bits |= static_cast<unsigned>(SeparatorSet<Separators...>::contains(chunk[at])) << at;
    return bits;
#endif
}

namespace log_words_detail {
#if CALSUM_SSE2

// findSeparator 16 bytes at a time. The last, partial chunk is read as the 16 bytes that
// end where the text ends, when they all lie in the line.
template <char... Separators>
inline std::size_t findSeparatorInLine(std::string_view text, std::size_t from,
                                       std::string_view line) {
    for (; from + kChunk <= text.size(); from += kChunk)
        if (const unsigned bits = separatorBits<Separators...>(text.data() + from); bits != 0)
            return from + static_cast<std::size_t>(std::countr_zero(bits));
    const std::size_t left = text.size() - from;
    const char* end = text.data() + text.size();
    if (left == 0 || end - line.data() < static_cast<std::ptrdiff_t>(kChunk))
        return findSeparator(text, from, SeparatorSet<Separators...>::contains);
    assert(end <= line.data() + line.size());  // the 16 bytes before end lie in the line
    const unsigned bits = separatorBits<Separators...>(end - kChunk) >> (kChunk - left);
    return bits != 0 ? from + static_cast<std::size_t>(std::countr_zero(bits)) : text.size();
}
#endif
}  // namespace log_words_detail

// cutWord for a text that lies within line, as every word of a log line does.
template <char... Separators>
inline std::string_view cutLineWord(std::string_view& rest, SeparatorSet<Separators...> set,
                                    [[maybe_unused]] std::string_view line) {
#if CALSUM_SSE2
    return cutWordWith(rest, set.contains, [line](std::string_view text, std::size_t from) {
        return log_words_detail::findSeparatorInLine<Separators...>(text, from, line);
    });
#else
    return cutWordWith(rest, set.contains, [set](std::string_view text, std::size_t from) {
        return findSeparator(text, from, set.contains);
    });
#endif
}

struct PrefixWords {
    std::string_view day;
    std::string_view month;
    std::string_view time;
};

// The day, month and time words of the prefix of a line longer than the prefix, cut at
// blanks; the kind character before them and the word after them are dropped.
PrefixWords prefixWords(std::string_view line);

struct MessageWords {
    std::string_view word1;
    std::string_view word2;
    std::string_view word3;
    std::string_view rest;  // what the third cut leaves
};

// The plain cuts for the first three words of a call line's message (which lies in line):
// the first two end at a blank, a comma or a line end, the third at a full stop too.
MessageWords cutMessageWords(std::string_view message, std::string_view line);

namespace log_words_detail {
#if CALSUM_SSE2
constexpr std::size_t kWindow = 2 * kChunk;

// Bit i set when byte i of the 32 at window is one of the separators.
template <char... Separators>
inline std::uint32_t windowBits(const char* window) {
    return separatorBits<Separators...>(window) |
           std::uint32_t{separatorBits<Separators...>(window + kChunk)} << kChunk;
}
#endif
}  // namespace log_words_detail

// The words cutMessageWords takes, when they stand as the board writes them: "Ann Brook
// calling" or "Ann Brook off-line. Calls=...", three words, each after one separator, within
// the first 32 bytes. Their ends are then found in one window, the 32 bytes of the line that
// end where those first 32 (or the message) end. False, words unset, for any other message.
inline bool boardMessageWords(std::string_view message, std::string_view line,
                              MessageWords& words) {
#if CALSUM_SSE2
    namespace detail = log_words_detail;
    const auto valid = static_cast<unsigned>(std::min(message.size(), detail::kWindow));
    const char* end = message.data() + valid;
    if (end - line.data() < static_cast<std::ptrdiff_t>(detail::kWindow))
        return false;
    const char* window = end - detail::kWindow;
    assert(window >= line.data() && end <= line.data() + line.size());
    const unsigned shift = static_cast<unsigned>(detail::kWindow) - valid;  // valid is 1 or more
    const std::uint32_t wordEnds = detail::windowBits<' ', ',', '\n'>(window);
    const std::uint32_t ends = wordEnds >> shift;
    const std::uint32_t thirdEnds = (wordEnds | detail::windowBits<'.'>(window)) >> shift;
    // The bits stop at valid, so a word that would end past the message has no bit. Each
    // word's end is the lowest bit left once the ones below it are cleared; the byte after
    // it must be no separator.
    const std::uint32_t afterFirst = ends & (ends - 1);
    if ((ends & 1) != 0 || afterFirst == 0 || (ends & (ends ^ afterFirst) << 1) != 0)
        return false;
    const std::uint32_t pastSecond = (afterFirst & (0u - afterFirst)) << 1;
    const std::uint32_t afterSecond = thirdEnds & (0u - pastSecond);
    if (afterSecond == 0 || (afterSecond & pastSecond) != 0)
        return false;
    const auto end1 = static_cast<unsigned>(std::countr_zero(ends));
    const auto end2 = static_cast<unsigned>(std::countr_zero(afterFirst));
    const auto end3 = static_cast<unsigned>(std::countr_zero(afterSecond));
    const char* text = message.data();
    words = {{text, end1},
             {text + end1 + 1, end2 - end1 - 1},
             {text + end2 + 1, end3 - end2 - 1},
             {text + end3 + 1, message.size() - end3 - 1}};  // end3 < valid <= size
    return true;
#else
    (void)message, (void)line, (void)words;
    return false;
#endif
}

// The words cutMessageWords takes, from the window where they stand as the board writes them.
inline MessageWords messageWords(std::string_view message, std::string_view line) {
    MessageWords words;
    if (!boardMessageWords(message, line, words))
        words = cutMessageWords(message, line);
    return words;
}

}  // namespace calsum
