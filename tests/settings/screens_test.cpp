/*
 * Renders the usage and help screens to an in-memory console and compares the exact text, colour
 * sequences included. The help screen is its own heading followed by the whole usage screen.
 */
#include "settings/screens.h"

#include <gtest/gtest.h>

#include "settings/settings_expectations.h"
#include "support/test_support.h"

namespace calsum {
namespace {

// Colours as the terminal console writes them: white, blue, yellow, light green.
const std::string kColouredUsage = "\x1b[97m" + test::kUsageTitle + "\x1b[34m" +
                                   test::kUsageHeading + "\x1b[93m" + test::kUsageOptions +
                                   "\x1b[92m" + test::kUsageClosing;

TEST(Screens, UsageScreenTextsInTheirColours) {
    auto store = test::makeStore();
    Console console = memoryConsole();
    // Without this the colour sequences could not be checked.
    console.colour = true;
    showUsageScreen(console);
    flushConsole(console);
    EXPECT_EQ(console.consoleText, kColouredUsage);
    EXPECT_EQ(console.standardOutputText, "");
}

TEST(Screens, HelpScreenIsHeadingAndUsageWithStatus8) {
    auto store = test::makeStore();
    Console console = memoryConsole();
    console.colour = true;
    // The function hands back the end status; it does not end the program itself.
    EXPECT_EQ(showHelpScreen(console), 8);
    flushConsole(console);
    EXPECT_EQ(console.consoleText, "\x1b[97m" + test::kHelpHeading + kColouredUsage);
    EXPECT_EQ(console.standardOutputText, "");
}

}  // namespace
}  // namespace calsum
