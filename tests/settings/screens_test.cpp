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
    store->console.colour = true;
    showUsageScreen(*store);
    flushConsole(store->console);
    EXPECT_EQ(store->console.consoleText, kColouredUsage);
    EXPECT_EQ(store->console.standardOutputText, "");
}

TEST(Screens, HelpScreenIsHeadingAndUsageWithStatus8) {
    auto store = test::makeStore();
    store->console.colour = true;
    EXPECT_EQ(showHelpScreen(*store), 8);
    flushConsole(store->console);
    EXPECT_EQ(store->console.consoleText, "\x1b[97m" + test::kHelpHeading + kColouredUsage);
    EXPECT_EQ(store->console.standardOutputText, "");
}

}  // namespace
}  // namespace calsum
