#include "platform/report_file.h"

#include <cerrno>
#include <random>

#include "platform/internal/link_target.h"
#include "platform/internal/path_name.h"
#include "platform/internal/report_replacement.h"
#include "platform/internal/system_file.h"
#include "platform/open_text_file.h"
#include "platform/signals.h"

namespace calsum {
namespace {

constexpr int kNameTries = 100;
constexpr std::string_view kTemporaryPrefix = ".calsum-";
constexpr int kSuffixLength = 6;

// Six letters and digits that differ between runs and between tries.
std::string uniqueSuffix() {
    static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device source;
    std::string suffix;
    // The array's size of 37 counts the closing null, so the remainder is taken by 36 and the
    // index stays within 0 to 35.
    for (int i = 0; i < kSuffixLength; ++i)
        suffix.push_back(kAlphabet[source() % (sizeof kAlphabet - 1)]);
    return suffix;
}

// A short name of fixed length in the target's directory, whatever the target's own
// length, made by make (which fails with EEXIST when the name is taken). The name is
// remembered for an interruption to remove, with interruptions held off meanwhile.
template <typename Make>
bool makeTemporaryName(ReportFile& report, int& error, Make make) {
    const std::string directory = directoryOf(report.target);
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const std::string candidate = directory + std::string(kTemporaryPrefix) + uniqueSuffix();
        holdInterrupts();
        if (make(candidate, error)) {
            report.temporaryName = candidate;
            rememberTemporaryFile(candidate);
            releaseInterrupts();
            return true;
        }
        releaseInterrupts();
        // Only a taken name is worth another try. After 100 taken names the caller gets false with
        // EEXIST still in error.
        if (error != EEXIST)
            return false;
    }
    return false;
}

bool openInPlace(ReportFile& report, int& error) {
    report.way = ReportWay::inPlace;
    if (createTextFile(report.writer, report.name))
        return true;
    error = report.writer.error;
    return false;
}

bool openNewFile(ReportFile& report, int& error) {
    const int unnamed = openUnnamedFile(directoryOrCurrent(report.target));
    // Without a name there is nothing to remember for an interruption: the system drops the file
    // when its descriptor closes. It gets a name only in putInPlace.
    if (unnamed >= 0) {
        attachTextFile(report.writer, unnamed);
        report.unnamed = true;
        return true;
    }
    return makeTemporaryName(report, error, [&](const std::string& name, int& failure) {
        if (createTextFileExclusive(report.writer, name))
            return true;
        failure = report.writer.error;
        return false;
    });
}

// False, with the report refused, when it may not be rewritten in place.
bool holdToTheEnd(ReportFile& report, bool mayRewriteAtEnd) {
    if (!mayRewriteAtEnd) {
        report.replacementRefused = true;
        return false;
    }
    report.way = ReportWay::rewrittenAtEnd;
    report.held.clear();
    openMemoryWriter(report.writer, report.held);
    return true;
}

// Keeps the first error, so that a later failure does not hide the cause.
void fail(TextWriter& writer, int error) {
    if (!writer.failed)
        writer.error = error;
    writer.failed = true;
}

// The held report over the old file, on the disk.
bool rewriteAtEnd(ReportFile& report) {
    TextWriter& writer = report.writer;
    const bool dosLineEnds = writer.dosLineEnds;
    writer.dosLineEnds = false;  // the held bytes are stored already
    const bool opened = createTextFile(writer, report.target);
    writer.dosLineEnds = dosLineEnds;
    if (!opened)
        return false;
    // The whole report becomes the writer's pending bytes, which the flush below writes out before
    // the sync.
    writer.pending = std::move(report.held);
    report.held.clear();
    int error = 0;
    if (flushTextFile(writer) && !syncFile(writer.fd, error))
        fail(writer, error);
    return closeTextFile(writer);
}

// The new file complete, on the disk and named beside the old one.
bool finishNewFile(ReportFile& report) {
    TextWriter& writer = report.writer;
    int error = 0;
    if (flushTextFile(writer) && !syncFile(writer.fd, error))
        fail(writer, error);
    if (!writer.failed && report.unnamed) {
        const int fd = writer.fd;
        if (makeTemporaryName(report, error, [fd](const std::string& name, int& failure) {
                return nameUnnamedFile(fd, name, failure);
            }))
            report.unnamed = false;
        else
            fail(writer, error);
    }
    return closeTextFile(writer);
}

// The finished new file in the old one's place.
bool putInPlace(ReportFile& report) {
    int error = 0;
    if (!replaceFile(report.temporaryName, report.target, error)) {
        fail(report.writer, error);
        return false;
    }
    forgetTemporaryFile(report.temporaryName);
    report.temporaryName.clear();
    syncDirectory(report.target);
    return true;
}

}  // namespace

bool openReportFile(ReportFile& report, const std::string& name, int& error, bool mayRewriteAtEnd) {
    report.name = name;
    report.replacementRefused = false;
    report.target = name;
    report.way = ReportWay::inPlace;
    report.unnamed = false;
    report.temporaryName.clear();
    report.held.clear();
    if (name.empty() || isPathSeparator(name.back()))
        return openInPlace(report, error);
    report.target = followLinks(name);
    const TargetKind kind = examineTarget(report.target);
    if (kind == TargetKind::other)
        return openInPlace(report, error);
    // Refused before anything is created, as writing in place would have been.
    if (kind == TargetKind::regular && !mayWriteFile(report.target, error))
        return false;
    report.way = ReportWay::replaced;
    if (!openNewFile(report, error)) {
        if (kind != TargetKind::regular || !creationRefused(error))
            return false;
        return holdToTheEnd(report, mayRewriteAtEnd);
    }
    if (kind == TargetKind::regular && !giveAttributesOf(report.writer.fd, report.target, error)) {
        discardReportFile(report);
        return holdToTheEnd(report, mayRewriteAtEnd);
    }
    return true;
}

bool finishReportFile(ReportFile& report) {
    bool finished = true;  // a held report is complete in memory
    if (report.way == ReportWay::inPlace)
        finished = closeTextFile(report.writer);
    else if (report.way == ReportWay::replaced)
        finished = finishNewFile(report);
    if (!finished)
        discardReportFile(report);
    return finished;
}

bool placeReportFile(ReportFile& report) {
    bool placed = true;  // a report in place is where it belongs
    if (report.way == ReportWay::rewrittenAtEnd)
        placed = rewriteAtEnd(report);
    else if (report.way == ReportWay::replaced)
        placed = putInPlace(report);
    if (!placed)
        discardReportFile(report);
    return placed;
}

void discardReportFile(ReportFile& report) {
    closeTextFile(report.writer);  // an unnamed file goes with its descriptor
    report.unnamed = false;
    report.held.clear();
    if (report.temporaryName.empty())
        return;
    removeFile(report.temporaryName);
    // Forgotten after the removal, so an interruption in between at worst tries to remove a name
    // already gone.
    forgetTemporaryFile(report.temporaryName);
    report.temporaryName.clear();
}

}  // namespace calsum
