/*
 * Turns a whole ReportSettings into one string, so that a single comparison covers it and a
 * failure shows the values. The describe for settings walks kOutputs for the output names and
 * calls the describe for GraphChars. A field missing from its format goes unchecked, so a new
 * setting has to be added there too. The usage text is kept in pieces, which are joined at the end
 * into the full screen.
 */
#pragma once
// What the settings tests compare: every ReportSettings field as readable text, and the
// usage screen as the program must show it.
#include <string>

#include "core/store.h"
#include "text/format.h"

namespace calsum::test {

// The masks keep two hex digits per character: a signed char holding 0xb0 would otherwise widen to
// a negative int and print as ffffffb0.
inline std::string describe(const GraphChars& g) {
    return formatText("%02x %02x %02x %02x %02x %02x %02x", g.vertical & 0xff, g.cornerLeft & 0xff,
                      g.cornerRight & 0xff, g.horizontal & 0xff, g.barHigh & 0xff, g.barMid & 0xff,
                      g.barLow & 0xff);
}

// One field per line, so that a failed comparison shows which fields differ.
inline std::string describe(const ReportSettings& s) {
    std::string outputs;
    for (const OutputRow& row : kOutputs) {
        const OutputChoice& output = s.outputs[row.kind];
        // The brackets make blanks visible, so an empty name [] differs from a single space [ ].
        outputs +=
            formatText("%s=[%s]%s\n", row.keyword, output.name.c_str(), output.off ? " off" : "");
    }
    // Nine significant digits tell any two different floats apart, so comparing the text is as
    // strict as comparing the values. The outputs text already ends in a line break, hence none
    // after its %s. The arguments must stay in the order of the format.
    return formatText(
        "configFileName=[%s]\nconfigNamed=%d\ncommandLineOnly=%d\nlogFileName=[%s]\n%s"
        "reportTitle=[%s]\nbulletinMode=%d\nfollowOnFile=[%s]\nlinesPerPage=%d\n"
        "callsPerHour=%.9g\nhoursPerDay=%.9g\nkeepPathNames=%d\ngraphChars=%s\n"
        "userSort=%d,%d\nfileSort=%d,%d\n",
        s.configFileName.c_str(), s.configNamed, s.commandLineOnly, s.logFileName.c_str(),
        outputs.c_str(), s.reportTitle.c_str(), s.bulletinMode, s.followOnFile.c_str(),
        s.linesPerPage, static_cast<double>(s.callsPerHour), static_cast<double>(s.hoursPerDay),
        s.keepPathNames, describe(s.graphChars).c_str(), s.userSortKey, s.userSortDirection,
        s.fileSortKey, s.fileSortDirection);
}

// The usage screen in its four colour runs: white, blue, yellow, light green.
inline const std::string kUsageTitle =
    "CalSum -- Generates statistical reports on Opus log files\n\n";
inline const std::string kUsageHeading = "USAGE:\n     CALSUM [-options...]\nOptions:\n";
// The \xb0 is one raw byte, not a UTF-8 sequence, so this file must not be converted in a way that
// changes it.
inline const std::string kUsageOptions =
    "-C Config <file>       Use <file> instead of calsum.cfg\n"
    "-L <input file>        Opus 1.x produced logfile to read\n"
    "-U <user report>       Name of user information output file\n"
    "-S <system report>     Name of system information output file\n"
    "-G                     If present, indicates use Graphic (\xb0) characters\n"
    "-P                     If present, use path names in file transfers\n"
    "-T <'Title in quotes'> Title to go on both reports\n"
    "-N <#>                 Time, in minutes, of netmail or downtime per day\n"
    "-H <#>                 Time, in minutes, of number of calls per hour\n"
    "-Ss <# A|D>            Sorts -S report with # being 1 or 2 and either A or D\n"
    "-Us <# A|D>            Sorts -U report with # being 1 to 7.\n"
    "-B <filename>          Will format reports for bulletin use with\n"
    "                  required filename being name of file to show when\n"
    "                  done displaying report.\n\n";
inline const std::string kUsageClosing =
    "See the documentation for more information.  The command line\n"
    "arguments override any existing configuration file.\n";
// Must stay below its four pieces: they are initialised in order of definition, and a piece
// defined later would not be constructed yet.
inline const std::string kUsageScreen = kUsageTitle + kUsageHeading + kUsageOptions + kUsageClosing;
// The version is part of the expected text and has to change together with the program's.
inline const std::string kHelpHeading =
    "CalSum -- Generates statistical reports on Opus log files\nVersion 1.0.0\n\n"
    "Help for Using this program correctly:\n";

}  // namespace calsum::test
