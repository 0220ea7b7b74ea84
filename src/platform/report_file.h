#pragma once
// A report is replaced only by a complete report: it is written to a new file in the
// directory of the file it replaces (links followed, so a link stays a link), and only
// once that is complete and on the disk is it renamed over that file, so a failed or
// interrupted run, a power cut or a board showing the bulletin meanwhile all see either
// the old report or the new one; a hard link elsewhere keeps the old one. The new file
// takes the old one's mode, owner, group and extended attributes.
//
// Where no such file can be made (the directory takes no new file, or the old owner or
// an attribute cannot be given to one), the old file is rewritten in place, but only at
// the end, once the whole report is known. A name that is not a plain file (a device, a
// FIFO) is written in place as the report is made.
#include <string>

#include "text/text_file.h"

namespace calsum {

enum class ReportWay {
    inPlace,         // written as it goes: a device, a FIFO
    replaced,        // a new file renamed over the old one (or put in place of nothing)
    rewrittenAtEnd,  // held in memory, then written over the old file at the end
};

struct ReportFile {
    std::string name;    // as given
    std::string target;  // the file it is written to: the name with its links followed
    ReportWay way = ReportWay::inPlace;
    bool unnamed = false;             // the new file has no name yet (it gets one at the end)
    std::string temporaryName;        // the new file's name, while it has one
    std::string held;                 // rewrittenAtEnd: the report's bytes until the end
    bool replacementRefused = false;  // it could only have been rewritten in place
    TextWriter writer;
};

// Opens the report for writing. On failure returns false with error set to the errno of
// the call that failed; nothing is left behind. Without mayRewriteAtEnd, a file that
// could only be rewritten in place at the end is not opened either: false with
// replacementRefused set and the error that stood in the way.
bool openReportFile(ReportFile& report, const std::string& name, int& error,
                    bool mayRewriteAtEnd = true);
// The first of two steps, taken for every output before any is put in place: a new file
// is flushed to the disk, named and closed, a report written in place is closed; nothing
// that was there has changed yet. On failure returns false with report.writer.error set;
// the new file is removed.
bool finishReportFile(ReportFile& report);
// The second: the finished new file renamed over the old one and its directory synced,
// or a report held to the end written over the old file and flushed to the disk. On
// failure returns false with report.writer.error set; a new file is removed and the old
// report stays as it was (a report rewritten at the end may then be cut).
bool placeReportFile(ReportFile& report);
// Ends a report that is not to be kept: a new file is removed, a held report dropped; a
// report written in place stays as it is. Harmless when the report was never opened.
void discardReportFile(ReportFile& report);

}  // namespace calsum
