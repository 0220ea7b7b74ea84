#include "platform/console.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace calsum {
namespace {

TEST(Console, LineCounterIsRightAlignedInFourPlaces) {
    Console console = memoryConsole();
    for (int32_t n : {0, 7, 42, 999, 9999, 123456, -5}) consoleLineCounter(console, n);
    flushConsole(console);
    EXPECT_EQ(console.consoleText, "   0\r   7\r  42\r 999\r9999\r123456\r  -5\r");
}

TEST(Console, LineCounterCountingUpMatchesPrintfAcrossEveryCarry) {
    Console console = memoryConsole();
    std::string expected;
    char text[32];
    for (int32_t n = 0; n <= 100000; ++n) {
        consoleLineCounter(console, n);
        std::snprintf(text, sizeof text, "%4d\r", n);
        expected += text;
    }
    consoleLineCounter(console, 7);  // a jump back is formatted anew
    expected += "   7\r";
    flushConsole(console);
    EXPECT_EQ(console.consoleText, expected);
}

TEST(Console, WithoutTerminalNoColourClearOrPause) {
    Console console = memoryConsole();
    setColour(console, 14);
    clearScreen(console);
    pauseMilliseconds(console, 100000);  // would hang the test if it paused
    consoleWrite(console, "text");
    flushConsole(console);
    EXPECT_EQ(console.consoleText, "text");
}

TEST(Console, ColourSequencesFollowThePcPalette) {
    Console console = memoryConsole();
    console.colour = true;
    console.terminal = true;
    for (int colour : {1, 2, 4, 6, 7, 9, 10, 12, 14, 15}) setColour(console, colour);
    clearScreen(console);
    flushConsole(console);
    EXPECT_EQ(console.consoleText,
              "\x1b[34m\x1b[32m\x1b[31m\x1b[33m\x1b[37m\x1b[94m\x1b[92m\x1b[91m\x1b[93m\x1b[97m"
              "\x1b[2J\x1b[H");
}

TEST(Console, ChannelsKeepTheirOwnText) {
    Console console = memoryConsole();
    consolePrint(console, "%s %d\n", "a", 1);
    standardOutputPrint(console, "%4d", 5);
    consoleWrite(console, "b");
    standardOutputWrite(console, "\r");
    flushConsole(console);
    EXPECT_EQ(console.consoleText, "a 1\nb");
    EXPECT_EQ(console.standardOutputText, "   5\r");
}

}  // namespace
}  // namespace calsum
