/*
 * Holds the small helpers that the user report's sections write through, so that the mode choice,
 * the line count and the page change are handled in one place, on the page state passed in.
 */
#include "reports/user_page.h"

#include "core/banner.h"
#include "core/numbers.h"
#include "reports/framing.h"

namespace calsum {

bool isBulletin(const UserReportPage& page) {
    return page.store.settings.bulletinMode;
}

void writeByMode(UserReportPage& page, std::string_view bulletin, std::string_view plain) {
    writeText(page.report, isBulletin(page) ? bulletin : plain);
}

void writeInBulletin(UserReportPage& page, std::string_view bulletin) {
    // The plain report gets empty text, so these codes leave nothing behind there.
    writeByMode(page, bulletin, {});
}

void writeHorizontalRule(UserReportPage& page, int count) {
    writeRule(page.report, page.store.settings.graphChars.horizontal, count);
}

void writeProgressMark(UserReportPage& page, std::string_view mark) {
    consoleWriteOwnBytes(page.console, mark);
}

void countLine(UserReportPage& page) {
    addSaturated(page.lineCount, 1);
}

bool pageIsFull(const UserReportPage& page) {
    // At or past the limit counts as full, so a count that overshoots still triggers a break.
    return page.lineCount >= page.store.settings.linesPerPage;
}

void changePage(UserReportPage& page, std::string_view bulletin, std::string_view plain,
                PageHeader header) {
    // Raised first, because the header below prints the new number. The line count is left for the
    // caller to set.
    addSaturated(page.pageNumber, 1);
    writeByMode(page, bulletin, plain);
    writeFormat(page.report,
                header == PageHeader::parenthesised ? "\n%s(User Report -- page %d)\n\n"
                                                    : "\n%sUser Report -- page %d\n\n",
                kDescriptionLine, page.pageNumber);
}

}  // namespace calsum
