#pragma once
// The page machine every report is written with: its head block, page changes with their
// headers, the line count that decides them, progress marks and the end with the
// follow-on file. Each report passes in the bytes that tell its framing from another's.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/store.h"
#include "platform/console.h"
#include "text/ascii.h"
#include "text/text_file.h"

namespace calsum {

struct ReportPage {
    const ReportSettings& settings;
    Console& console;  // where the progress marks go
    TextWriter& report;
    const char* heading;     // the report's name in its page headers: "User Report"
    int32_t pageNumber = 1;  // page 1 carries no page header
    int32_t lineCount = 0;   // an estimate of the lines on the page, not a count of line feeds
};

bool isBulletin(const ReportPage& page);
void writeByMode(ReportPage& page, std::string_view bulletin, std::string_view plain);
void writeInBulletin(ReportPage& page, std::string_view bulletin);
// count copies of the GraphChars' horizontal line.
void writeHorizontalRule(ReportPage& page, int count);
// On the console, bytes and all.
void writeProgressMark(ReportPage& page, std::string_view mark);
void countLine(ReportPage& page);
bool pageIsFull(const ReportPage& page);

// The bulletin bytes of a head block: before its banner lines, before its title, after it.
struct HeadBytes {
    std::string_view opening;
    std::string_view beforeTitle;
    std::string_view afterTitle;
};
// The banner lines and the centred title, its line ended; the bytes in bulletin mode.
void writeHeadBlock(ReportPage& page, const HeadBytes& bytes);

// How a page header stands: "<description line><heading> -- page <n>" between before and
// after, in parentheses when asked.
struct PageHeader {
    std::string_view before;
    std::string_view after;
    bool parenthesised = false;
};
// Counts the new page, writes its page-change bytes by mode, then its header.
void changePage(ReportPage& page, std::string_view bulletin, std::string_view plain,
                const PageHeader& header);

// The end bytes by mode; in bulletin mode then, when there is one, the follow-on file
// after followOnLead.
void writeReportEnd(ReportPage& page, std::string_view bulletin, std::string_view plain,
                    std::string_view followOnLead);

// "%10s%10s\n\n" with the description line and the version banner line.
void writeBannerLines(TextWriter& report);
// "%*s" with width length / 2 + 40: centres the title on an 80-column line.
void writeTitleLine(TextWriter& report, const std::string& title);
// count copies of c.
void writeRule(TextWriter& report, char c, int count);
// A follow-on file is referenced only when its name has at least 2 characters.
bool hasFollowOnFile(const ReportSettings& settings);
// A '0' with a blank on each side becomes '-'; position 0 never changes.
void zerosToDashes(std::string& line);

}  // namespace calsum
