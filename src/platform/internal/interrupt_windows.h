#pragma once
// What an interruption gives back on Windows beyond the temporary files: the console's
// text attributes and output code page as they were when the run began.

namespace calsum {

// The process's console as the run found it. It is one per process, and an interruption
// gives it back too, so it is kept here rather than in each Console.
struct ConsoleAtStart {
    bool screenAttributes = false;     // colours and clearing are the console's own settings
    unsigned short attributes = 0x07;  // its text attributes, restored when colours were set
    unsigned int codePage = 0;         // its output code page, when it was changed
};

void rememberConsoleAtStart(const ConsoleAtStart& start);
ConsoleAtStart consoleAtStart();
// The console control handler: Ctrl-C, Ctrl-Break, the console window closed, log-off or
// shut-down. Cleans up and ends the process with STATUS_CONTROL_C_EXIT.
int __stdcall onConsoleControl(unsigned long event);

}  // namespace calsum
