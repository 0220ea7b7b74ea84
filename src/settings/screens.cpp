/*
 * Writes the option summary to the console, either alone or as the body of a help screen that
 * clears the display first and ends with an exit status. Both functions send text in order and
 * share the console's current colour, so each setColour governs the writes after it until the next
 * one.
 */
#include "settings/screens.h"

#include "core/banner.h"
#include "core/run_end.h"
#include "platform/console.h"

namespace calsum {

// Leaves the console in light green, since the earlier colour is not put back; a caller that
// prints more must choose its own.
void showUsageScreen(Console& console) {
    setColour(console, PcColour::white);
    consolePrint(console, "%s\n", kDescriptionLine);
    setColour(console, PcColour::blue);
    consoleWrite(console, "USAGE:\n     CALSUM [-options...]\n");
    consoleWrite(console, "Options:\n");
    setColour(console, PcColour::yellow);
    consoleWrite(console, "-C Config <file>       Use <file> instead of calsum.cfg\n");
    consoleWrite(console, "-L <input file>        Opus 1.x produced logfile to read\n");
    consoleWrite(console, "-U <user report>       Name of user information output file\n");
    consoleWrite(console, "-S <system report>     Name of system information output file\n");
    // The hex escape ends at ")" because that is no hex digit; a digit or a letter from a to f
    // directly after it would be read as part of the escape.
    consoleWrite(console,
                 "-G                     If present, indicates use Graphic (\xb0) characters\n");
    consoleWrite(console, "-P                     If present, use path names in file transfers\n");
    consoleWrite(console, "-T <'Title in quotes'> Title to go on both reports\n");
    consoleWrite(console,
                 "-N <#>                 Time, in minutes, of netmail or downtime per day\n");
    consoleWrite(console, "-H <#>                 Time, in minutes, of number of calls per hour\n");
    consoleWrite(console,
                 "-Ss <# A|D>            Sorts -S report with # being 1 or 2 and either A or D\n");
    consoleWrite(console, "-Us <# A|D>            Sorts -U report with # being 1 to 7.\n");
    consoleWrite(console, "-B <filename>          Will format reports for bulletin use with\n");
    consoleWrite(console, "                  required filename being name of file to show when\n");
    consoleWrite(console, "                  done displaying report.\n\n");
    setColour(console, PcColour::lightGreen);
    consoleWrite(console, "See the documentation for more information.  The command line\n");
    consoleWrite(console, "arguments override any existing configuration file.\n");
}

// Only returns the status and does not end the run itself, so the caller has to pass it on.
int showHelpScreen(Console& console) {
    beginErrorText(console);
    clearScreen(console);
    setColour(console, PcColour::white);
    consolePrint(console, "%s%s\nHelp for Using this program correctly:\n", kDescriptionLine,
                 kVersionBanner);
    showUsageScreen(console);
    // Holds the finished screen for 1.75 seconds before the caller gets control back.
    pauseMilliseconds(console, 1750);
    return kExitHelp;
}

}  // namespace calsum
