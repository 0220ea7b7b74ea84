#pragma once
// What an interruption gives back on Windows beyond the temporary files: the console's
// text attributes and output code page as they were when the run began.

namespace calsum {

// screenAttributes: colours are set as the console's attributes, and attributes (those at
// start) are restored when colours were set; codePage: the output code page at start
// (0: left as it is).
void setConsoleRestoreOnInterrupt(bool screenAttributes, unsigned short attributes,
                                  unsigned int codePage);
// The console control handler: Ctrl-C, Ctrl-Break, the console window closed, log-off or
// shut-down. Cleans up and ends the process with STATUS_CONTROL_C_EXIT.
int __stdcall onConsoleControl(unsigned long event);

}  // namespace calsum
