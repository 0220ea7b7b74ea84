#pragma once
// A report is replaced only by a complete report: it is written to a new temporary file
// in its own directory, and only once that is complete and on the disk is it renamed over
// the report name, so a failed or interrupted run, a power cut or a board showing the
// bulletin meanwhile all see either the old report or the new one. Names that are not a
// plain file of one link (a device, a FIFO, a directory, a symbolic link, a hard-linked
// file, a name ending in '/') are written in place, as they always were.
#include <string>

#include "text/text_file.h"

namespace calsum {

struct ReportFile {
    std::string name;           // as given
    std::string temporaryName;  // empty when written in place, or not open
    TextWriter writer;
};

// Opens the report for writing. On failure returns false with error set to the errno of
// the call that failed; nothing is left behind.
bool openReportFile(ReportFile& report, const std::string& name, int& error);
// Completes the report: flushes and closes it, and a temporary is synced to the disk,
// renamed over the report name and its directory synced. On failure returns false with
// report.writer.error set; a temporary is removed and the old report stays as it was.
bool commitReportFile(ReportFile& report);
// Ends a report that is not to be kept: a temporary is removed; a report written in
// place stays as it is. Harmless when the report was never opened.
void discardReportFile(ReportFile& report);

}  // namespace calsum
