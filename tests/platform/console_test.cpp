#include "platform/console.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace calsum {
namespace {

// The counter is console progress: its formatting shows through the last value, which is
// always shown once the input ends.
TEST(Console, LineCounterShowsItsLastValueRightAlignedInFourPlaces) {
    // The width is a minimum: 7 is padded to three spaces and a digit, -5 to two spaces and two
    // characters, while 123456 keeps all six digits.
    for (int32_t n : {0, 7, 42, 999, 9999, 123456, -5}) {
        Console console = memoryConsole();
        console.terminal = true;
        consoleLineCounter(console, n);
        finishLineCounter(console);
        flushConsole(console);
        char expected[32];
        std::snprintf(expected, sizeof expected, "%4d\r", n);
        EXPECT_EQ(console.consoleText, expected);
    }
}

// A clock that moves a millisecond each time it is read, however busy the machine is.
std::chrono::steady_clock::time_point oneMillisecondEachRead() {
    static std::chrono::steady_clock::time_point now{std::chrono::hours(1)};
    now += std::chrono::milliseconds(1);
    return now;
}

TEST(Console, LineCounterOnATerminalIsThrottledAndEndsWithTheLastLine) {
    Console console = memoryConsole();
    console.terminal = true;
    console.counterClock = oneMillisecondEachRead;
    for (int32_t n = 0; n < 100000; ++n) consoleLineCounter(console, n);
    finishLineCounter(console);
    flushConsole(console);
    // A line a millisecond: every hundredth is shown, a tenth of a second apart, and the
    // last one read last.
    std::string expected;
    char shown[16];
    for (int32_t n = 0; n < 100000; n += 100) {
        std::snprintf(shown, sizeof shown, "%4d\r", n);
        expected += shown;
    }
    expected += "99999\r";
    EXPECT_EQ(console.consoleText, expected);
    finishLineCounter(console);  // nothing new to show
    flushConsole(console);
    EXPECT_EQ(console.consoleText, expected);
}

TEST(Console, NoCounterOffATerminalOrWhenQuiet) {
    Console offTerminal = memoryConsole();
    Console quiet = memoryConsole();
    quiet.terminal = true;
    beQuiet(quiet);
    // Each console fails one condition only: the first is not a terminal, the second is one but
    // quiet.
    for (Console* console : {&offTerminal, &quiet}) {
        consoleLineCounter(*console, 5);
        finishLineCounter(*console);
        flushConsole(*console);
        EXPECT_EQ(console->consoleText, "");
    }
}

TEST(Console, WithoutTerminalNoColourClearOrPause) {
    Console console = memoryConsole();
    setColour(console, PcColour::yellow);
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
    console.clearing = true;
    // The dark colours take codes 30 to 37 and the light ones 90 to 97. Brown is the dark partner
    // of yellow, so they share the last digit: 33 and 93.
    for (PcColour colour : {PcColour::blue, PcColour::green, PcColour::red, PcColour::brown,
                            PcColour::lightGrey, PcColour::lightBlue, PcColour::lightGreen,
                            PcColour::lightRed, PcColour::yellow, PcColour::white})
        setColour(console, colour);
    // Clearing erases the screen and then moves the cursor to the top left corner, since erasing
    // alone leaves it where it was.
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
    standardOutputWrite(console, "!");
    flushConsole(console);
    EXPECT_EQ(console.consoleText, "a 1\nb");
    EXPECT_EQ(console.standardOutputText, "   5!");
}

// A line put together in standard output's room is written as standardOutputWrite writes
// it: the same bytes, flushed at the same points (past the flush size, and when the
// console is written to while both channels reach one file), on a terminal or not.
TEST(Console, LinesPutTogetherInPlaceAreWrittenAsStandardOutputWritesThem) {
    for (const bool interleaved : {true, false}) {
        for (const bool terminal : {false, true}) {
            Console inPlace = memoryConsole();
            Console written = memoryConsole();
            for (Console* console : {&inPlace, &written}) {
                console->interleaved = interleaved;
                console->standardOutputTerminal = terminal;
            }
            for (int n = 0; n < 5000; ++n) {
                const std::string line =
                    "line " + std::to_string(n) + std::string(n % 90, 'x') + "\n";
                char* room = standardOutputRoom(inPlace, line.size() + n % 7);
                line.copy(room, line.size());
                commitStandardOutput(inPlace, line.size());
                standardOutputWrite(written, line);
                if (n % 700 == 0) {
                    consoleWrite(inPlace, "console\n");
                    consoleWrite(written, "console\n");
                }
                // Compared on each turn before the final flush, so that a flush at a different
                // point shows up, and not only different bytes.
                ASSERT_EQ(inPlace.standardOutputText, written.standardOutputText) << n;
                ASSERT_EQ(inPlace.consoleText, written.consoleText) << n;
            }
            flushConsole(inPlace);
            flushConsole(written);
            EXPECT_EQ(inPlace.standardOutputText, written.standardOutputText);
            EXPECT_GT(written.standardOutputText.size(), 2 * kConsoleFlushBytes);
            EXPECT_EQ(inPlace.consoleText, written.consoleText);
        }
    }
}

TEST(Console, OnATerminalControlBytesShowAsCaretsAndHighBytesAsPcCharacters) {
    // 0x9B is a CSI of its own on a terminal that is not UTF-8.
    const std::string hostile = "Ann\x1b]0;pwned\x07 \x16\x7f\tB\xb0 \x9b[2J\x80\x9f\xa0\n";
    struct Case {
        bool terminal, utf8, controlsAbove0x7f;
        std::string shown;
        std::string mark;  // the program's own: its 0x16 only on a terminal
    } cases[] = {
        {false, false, true, hostile, ". . \n"},  // files and pipes get the bytes unchanged
        {true, false, true, "Ann^[]0;pwned^G ^V^?^IB\xb0 ?[2J??\xa0\n", ". . \x16\n"},
        {true, true, true, "Ann^[]0;pwned^G ^V^?^IB\u2591 \u00a2[2J\u00c7\u0192\u00e1\n",
         ". . \x16\n"},
        // A Windows console shows its code page's characters there.
        {true, false, false, "Ann^[]0;pwned^G ^V^?^IB\xb0 \x9b[2J\x80\x9f\xa0\n", ". . \x16\n"},
    };
    for (const Case& c : cases) {
        Console console = memoryConsole();
        console.terminal = console.standardOutputTerminal = c.terminal;
        console.consoleUtf8 = console.standardOutputUtf8 = c.utf8;
        console.controlsAbove0x7f = c.controlsAbove0x7f;
        consoleWrite(console, hostile);
        standardOutputWrite(console, hostile);
        consoleWriteProgressMark(console, ". . \x16\n");
        flushConsole(console);
        const std::string what = c.shown.substr(24);
        EXPECT_EQ(console.consoleText, c.shown + c.mark) << what;
        EXPECT_EQ(console.standardOutputText, c.shown) << what;
    }
}

TEST(Console, QuietShowsOnlyErrorTextsAndColoursEndWithAReset) {
    Console console = memoryConsole();
    console.colour = console.terminal = console.clearing = true;
    beQuiet(console);
    setColour(console, PcColour::yellow);
    consoleWrite(console, "opening screen");
    clearScreen(console);
    standardOutputWrite(console, "stdout stays");
    // From here on text is shown even when quiet; the yellow and the opening text above are
    // dropped for good, not held back.
    beginErrorText(console);
    setColour(console, PcColour::lightRed);
    consoleWrite(console, "error");
    clearScreen(console);  // never when quiet
    // Adds the colour reset and also flushes, as the texts are read straight after it.
    finishConsole(console);
    EXPECT_EQ(console.consoleText, "\x1b[91merror\x1b[0m");
    EXPECT_EQ(console.standardOutputText, "stdout stays");
}

TEST(Console, CarriageReturnOfABangLineOnlyOnATerminal) {
    for (bool terminal : {false, true}) {
        Console console = memoryConsole();
        // Standard output has its own terminal flag; console.terminal is not set here, so it
        // cannot be what decides.
        console.standardOutputTerminal = terminal;
        standardOutputCarriageReturn(console);
        flushConsole(console);
        EXPECT_EQ(console.standardOutputText, terminal ? "\r" : "") << terminal;
    }
}

}  // namespace
}  // namespace calsum
