/*
 * Checks the two functions that look at the long options before the ordinary switches are parsed.
 * scanLongOptions collects the early action, quiet, view and colour choices from anywhere in the
 * arguments. firstArgumentPosition finds the first argument that is neither a long option nor the
 * value of one.
 */
#include "settings/long_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calsum {
namespace {

LongOptionScan scan(std::vector<std::string> arguments) {
    // The program name fills index 0, so the rows can leave it out.
    arguments.insert(arguments.begin(), "calsum");
    return scanLongOptions(arguments);
}

TEST(LongOptions, ScanFindsWhatActsBeforeTheSwitches) {
    // Of two early actions the one written first wins, as the next line shows with the order
    // reversed.
    EXPECT_EQ(scan({"-U", "x", "--version", "--help"}).early, EarlyAction::version);
    EXPECT_EQ(scan({"--help", "--version"}).early, EarlyAction::help);
    EXPECT_EQ(scan({"--helpme", "--Version"}).early, EarlyAction::none);  // exactly these
    EXPECT_TRUE(scan({"-B", "--quiet"}).quiet);
    EXPECT_FALSE(scan({"--quiet=yes"}).quiet);

    // A lone "-" is accepted as the file although it starts with a dash. A missing file still sets
    // `view` and leaves the name empty.
    struct ViewCase {
        std::vector<std::string> arguments;
        bool view;
        std::string file;
    } views[] = {
        {{"--view", "r.bbs"}, true, "r.bbs"},
        {{"-x", "--view=r.bbs", "y"}, true, "r.bbs"},
        {{"--view", "-"}, true, "-"},
        {{"--view", "--color=never"}, true, ""},  // the next long option is no file
        {{"--view"}, true, ""},
        {{"--viewer", "r.bbs"}, false, ""},
    };
    for (const ViewCase& c : views) {
        const LongOptionScan s = scan(c.arguments);
        EXPECT_EQ(s.view, c.view) << c.arguments[0];
        EXPECT_EQ(s.viewFile, c.file) << c.arguments[0];
    }

    // The last colour option counts. A missing or unknown value leaves the choice automatic and
    // clears colourValid.
    struct ColourCase {
        std::vector<std::string> arguments;
        ColourChoice colour;
        bool valid;
    } colours[] = {
        {{}, ColourChoice::automatic, true},
        {{"--color=always"}, ColourChoice::always, true},
        {{"--color=always", "--color=never"}, ColourChoice::never, true},
        {{"--color=auto"}, ColourChoice::automatic, true},
        {{"--color"}, ColourChoice::automatic, false},
        {{"--color=yes"}, ColourChoice::automatic, false},
    };
    for (const ColourCase& c : colours) {
        const LongOptionScan s = scan(c.arguments);
        EXPECT_EQ(s.colour, c.colour);
        EXPECT_EQ(s.colourValid, c.valid);
    }
}

TEST(LongOptions, TheFirstArgumentIsTheFirstThatIsNoLongOptionNorItsValue) {
    struct Case {
        std::vector<std::string> arguments;
        // An index into the full list, program name included. In the "--html" row four options
        // with their values fill positions 1 to 8, so "-?" is at 9.
        std::size_t first;
    } cases[] = {
        {{}, 1},
        {{"-C", "x.cfg"}, 1},
        {{"--quiet", "-C", "x.cfg"}, 2},
        {{"--", "--x=y", "?"}, 3},
        // Written without "=", these take the next argument, whatever it starts with.
        {{"--json", "-C", "x.cfg"}, 3},
        {{"--html", "w.html", "--view", "r", "--days", "7", "--history", "h", "-?"}, 9},
        {{"--json=w.json", "-C"}, 2},
        {{"--jsonx", "-C"}, 2},
        {{"--quiet", "--json"}, 3},  // nothing left: the argument count
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.begin(), "calsum");
        // With nothing left the result equals the argument count, even when a last "--json" has no
        // value to step over: two arguments give 3.
        EXPECT_EQ(firstArgumentPosition(arguments), c.first)
            << (c.arguments.empty() ? "" : c.arguments[0]);
    }
}

}  // namespace
}  // namespace calsum
