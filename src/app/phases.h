#pragma once
// The phases of a run once its files are open, written once for the program, the fuzz
// targets and the tests. They work on readers and writers only, so a run can be driven
// from memory as well as from files.
#include <functional>

#include "core/outputs.h"
#include "core/run_end.h"
#include "core/store.h"
#include "history/history.h"
#include "platform/console.h"
#include "text/text_file.h"

namespace calsum {

// Where a run reads and writes. An output the settings do not ask for is not written to.
struct RunStreams {
    TextReader& log;
    PerOutput<TextWriter*> outputs;  // by kind; only those the settings ask for are used
    History* periods = nullptr;      // the board's periods when they are kept (--history)
};

// Finishes an output once it is written (complete on the disk, not yet in place); a
// status ends the run there.
using CompleteOutput = std::function<RunEnd(OutputKind)>;

// In their fixed order: the input phase (from the start of the period when days are
// asked for), the texts that end it, the week's figures, then each output the settings
// ask for, in the outputs' order, each handed to complete once it is written: the user
// report, the system report, the JSON, the web page (with the trends of the periods
// kept, this run's added to them) and the history. The log is closed once it is read.
RunEnd runPhases(Store& store, Console& console, const RunStreams& streams,
                 const CompleteOutput& complete);

}  // namespace calsum
