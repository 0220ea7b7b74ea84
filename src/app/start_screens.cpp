/*
 * Writes two coloured screens to the console, one of fixed text and one filled from the store's
 * settings. Each block of text follows a setColour call, so moving a write past one changes its
 * colour. The settings are only read, so the names shown must be in place before the call.
 */
#include "app/start_screens.h"

#include "core/banner.h"

namespace calsum {

void showNotice(Console& console) {
    setColour(console, PcColour::white);
    consolePrint(console, "%s%s", kDescriptionLine, kVersionBanner);
    setColour(console, PcColour::blue);
    consoleWrite(console, "This program is free software; it may be copied and shared freely.\n");
    consoleWrite(console, "It comes with no warranty of any kind.\n");
    consoleWrite(console, "Use it at your own risk.\n");
    setColour(console, PcColour::lightRed);
    consoleWrite(console, "Questions, problems and suggestions:\n");
    consoleWrite(console, "  please use the project's issue tracker,\n");
    consoleWrite(console, "  as the README describes.\n");
    pauseMilliseconds(console, 1500);
}

void showOpeningScreen(Store& store, Console& console) {
    const ReportSettings& settings = store.settings;
    setColour(console, PcColour::lightGrey);
    // Both constants already end in a line feed, so the one added here leaves a blank line.
    consolePrint(console, "%s%s\n", kDescriptionLine, kVersionBanner);
    setColour(console, PcColour::lightGreen);
    consoleWrite(console, "Report for:\n");
    // A title of one character counts as none, just as an empty one does.
    if (settings.reportTitle.size() >= 2)
        consolePrint(console, "%s\n\n", settings.reportTitle.c_str());
    else if (!console.quiet)  // informational: a quiet run leaves it out
        standardOutputWrite(console, "(no title specified)\n");
    setColour(console, PcColour::lightBlue);
    consolePrint(console, "Processing %s\n\n", settings.logFileName.c_str());
    setColour(console, PcColour::blue);
    consoleWrite(console, "Report(s) will be written to:\n");
    setColour(console, PcColour::lightGrey);
    if (outputWanted(settings, OutputKind::userReport))
        consolePrint(console, "%27s\n", settings.outputs[OutputKind::userReport].name.c_str());
    // Names are right-aligned in 27 columns, longer ones printed whole; the blank line after the
    // list comes with this output only.
    if (outputWanted(settings, OutputKind::systemReport))
        consolePrint(console, "%27s\n\n", settings.outputs[OutputKind::systemReport].name.c_str());
    setColour(console, PcColour::red);
    consoleWrite(console, "Working on line:\n");
    setColour(console, PcColour::brown);
}

}  // namespace calsum
