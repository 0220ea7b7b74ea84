#pragma once
// An interrupted run (SIGINT, SIGTERM, SIGHUP, SIGPIPE; on Windows Ctrl-C, Ctrl-Break and
// the console closed) removes its temporary report files, resets the console colour when
// colours were written, and then ends by the same signal (on Windows with
// STATUS_CONTROL_C_EXIT), so the caller sees the usual status. The handler needs its own
// record of what to clean up, as it may run at any moment: this is the one process-wide
// state. A write over the file-size limit fails instead of ending the run.
#include <string>

namespace calsum {

void installInterruptHandlers();
// Held off while a temporary file is created and remembered, so none can be left behind.
void holdInterrupts();
void releaseInterrupts();
// The temporary files an interruption removes (a few at a time).
void rememberTemporaryFile(const std::string& name);
void forgetTemporaryFile(const std::string& name);
// Whether an interruption must reset the console colour.
void setColourResetOnInterrupt(bool needed);

}  // namespace calsum
