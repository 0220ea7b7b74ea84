#pragma once
// Cutting log lines into words the way the board's log is laid out: a 23-character
// prefix, then the message; words taken from one running position, as strtok takes them.
#include <bit>
#include <cstddef>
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

}  // namespace calsum
