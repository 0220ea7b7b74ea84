#pragma once
// What the sections of the user report share while it is written: the page and line
// counts, mode-dependent bytes, progress marks and page changes.
#include <cstdint>
#include <string_view>

#include "core/store.h"
#include "figures/week_figures.h"
#include "platform/console.h"
#include "text/text_file.h"

namespace calsum {

struct UserReportPage {
    const Store& store;
    const WeekFigures& figures;
    Console& console;
    TextWriter& report;
    int32_t pageNumber = 1;
    int32_t lineCount = 0;  // an estimate of the lines on the page, not a count of line feeds
};

bool isBulletin(const UserReportPage& page);
void writeByMode(UserReportPage& page, std::string_view bulletin, std::string_view plain);
void writeInBulletin(UserReportPage& page, std::string_view bulletin);
void writeHorizontalRule(UserReportPage& page, int count);
void writeProgressMark(UserReportPage& page, std::string_view mark);
void countLine(UserReportPage& page);
bool pageIsFull(const UserReportPage& page);
// Counts the new page, writes its page-change bytes, then the page header; only the
// caller table puts the page number in parentheses.
enum class PageHeader { plain, parenthesised };
void changePage(UserReportPage& page, std::string_view bulletin, std::string_view plain,
                PageHeader header);

}  // namespace calsum
