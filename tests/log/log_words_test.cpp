#include "log/log_words.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace calsum {
namespace {

// Every word the plain cut takes, in order.
std::vector<std::string_view> plainWords(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> words;
    while (!text.empty()) words.push_back(cutWord(text, separators));
    return words;
}

template <char... Separators>
std::vector<std::string_view> lineWords(std::string_view text, SeparatorSet<Separators...> set,
                                        std::string_view line) {
    std::vector<std::string_view> words;
    while (!text.empty()) words.push_back(cutLineWord(text, set, line));
    return words;
}

TEST(LogWords, LineCutTakesTheSameWordsAsThePlainCut) {
    // Words and separators of every length at every offset, in texts that start and end
    // anywhere in a line: the fast cut reads whole 16-byte chunks and the last one backwards.
    std::mt19937 random(12);
    const std::string alphabet = "ab ,.\n=";
    for (int round = 0; round < 4000; ++round) {
        std::string line(1 + random() % 70, 'x');
        for (char& c : line) c = alphabet[random() % alphabet.size()];
        const std::size_t from = random() % line.size();
        const std::size_t length =
            random() % 3 == 0 ? random() % (line.size() - from + 1) : line.size() - from;
        const std::string_view text = std::string_view(line).substr(from, length);
        EXPECT_EQ(lineWords(text, SeparatorSet<' ', '.', ',', '\n'>{}, line),
                  plainWords(text, " .,\n"))
            << line << " from " << from;
        EXPECT_EQ(lineWords(text, SeparatorSet<'='>{}, line), plainWords(text, "="))
            << line << " from " << from;
    }
}

TEST(LogWords, MessageWordsAreTheWordsTheCutsTake) {
    // The board's call-line messages, short and long, then the same with separators put in
    // or taken out at random: words at every place of the window, or past it, a message
    // shorter than the window, one without a line end, or one that the line is too short
    // to read a whole window back from.
    const std::string messages[] = {"Ann Brook calling\n",
                                    "Ann Brook off-line. Calls=41, Len=16, Today=16\n",
                                    "Custom welcome shown\n",
                                    "Begin, v1.03\n",
                                    "Matrix charge 12\n",
                                    "Maximilian Throckmorton-Smythe calling\n",
                                    "A B c"};
    std::mt19937 random(21);
    const std::string alphabet = "ab ,.\n";
    for (int round = 0; round < 40000; ++round) {
        const std::string& board = messages[round % std::size(messages)];
        std::string message =
            board.substr(0, round % 5 == 0 ? random() % board.size() + 1 : board.size());
        for (int change = round % 4; change > 0; --change)
            message[random() % message.size()] = alphabet[random() % alphabet.size()];
        const std::string line = std::string(random() % 3 == 0 ? random() % 9 : 23, '=') + message;
        std::string_view rest = std::string_view(line).substr(line.size() - message.size());
        const MessageWords words = messageWords(rest, line);
        EXPECT_EQ(words.word1, cutWord(rest, " ,\n")) << line;
        EXPECT_EQ(words.word2, cutWord(rest, " ,\n")) << line;
        EXPECT_EQ(words.word3, cutWord(rest, " .,\n")) << line;
        EXPECT_EQ(words.rest, rest) << line;
        EXPECT_EQ(words.rest.data(), rest.data()) << line;
    }
}

}  // namespace
}  // namespace calsum
