/*
 * Writes the framing that reports have in common and picks between bulletin and plain bytes by the
 * settings. Text goes to page.report, while progress marks go to the console. ReportPage carries
 * the state between calls: countLine raises lineCount, pageIsFull tests it, and changePage raises
 * pageNumber. changePage leaves lineCount alone, so the caller has to set it again once its own
 * head is written.
 */
#include "reports/framing.h"

#include "core/banner.h"
#include "core/numbers.h"
#include "text/ascii.h"
#include "text/bulletin_codes.h"

namespace calsum {

bool isBulletin(const ReportPage& page) {
    return page.settings.bulletinMode;
}

void writeByMode(ReportPage& page, std::string_view bulletin, std::string_view plain) {
    writeText(page.report, isBulletin(page) ? bulletin : plain);
}

void writeInBulletin(ReportPage& page, std::string_view bulletin) {
    // The empty plain text means that nothing is written outside bulletin mode.
    writeByMode(page, bulletin, {});
}

void writeHorizontalRule(ReportPage& page, int count) {
    writeRule(page.report, page.settings.graphChars.horizontal, count);
}

void writeProgressMark(ReportPage& page, std::string_view mark) {
    consoleWriteProgressMark(page.console, mark);
}

void countLine(ReportPage& page) {
    addSaturated(page.lineCount, 1);
}

bool pageIsFull(const ReportPage& page) {
    return page.lineCount >= page.settings.linesPerPage;
}

void writeHeadBlock(ReportPage& page, const HeadBytes& bytes) {
    writeInBulletin(page, bytes.opening);
    writeBannerLines(page.report);
    writeInBulletin(page, bytes.beforeTitle);
    writeTitleLine(page.report, page.settings.reportTitle);
    writeInBulletin(page, bytes.afterTitle);
    writeText(page.report, "\n");
}

void changePage(ReportPage& page, std::string_view bulletin, std::string_view plain,
                const PageHeader& header) {
    // Raised before the header is written: pageNumber starts at 1, so the first change prints
    // "page 2".
    addSaturated(page.pageNumber, 1);
    writeByMode(page, bulletin, plain);
    writeText(page.report, header.before);
    writeFormat(page.report, header.parenthesised ? "%s(%s -- page %d)" : "%s%s -- page %d",
                kDescriptionLine, page.heading, page.pageNumber);
    writeText(page.report, header.after);
}

void writeReportEnd(ReportPage& page, std::string_view bulletin, std::string_view plain,
                    std::string_view followOnLead) {
    writeByMode(page, bulletin, plain);
    if (!isBulletin(page) || !hasFollowOnFile(page.settings))
        return;
    writeText(page.report, followOnLead);
    writeFormat(page.report, BULLETIN_CTRL_E " " FOLLOW_ON_MARK "S%s \n",
                page.settings.followOnFile.c_str());
}

void writeBannerLines(TextWriter& report) {
    writeFormat(report, "%10s%10s\n\n", kDescriptionLine, kVersionBanner);
}

void writeTitleLine(TextWriter& report, const std::string& title) {
    // A title of 20 characters gets width 50, so 30 blanks stand before it and 30 columns remain
    // after it. One of 90 characters gets width 85 and is written whole, without padding.
    int width = static_cast<int>(title.size() / 2 + 40);
    writeFormat(report, "%*s", width, title.c_str());
}

void writeRule(TextWriter& report, char c, int count) {
    // A negative count would turn into a huge size in the cast below.
    if (count > 0)
        writeText(report, std::string(static_cast<std::size_t>(count), c));
}

bool hasFollowOnFile(const ReportSettings& settings) {
    return settings.followOnFile.size() >= 2;
}

// The search starts at 1 and stops before the last character, so both neighbours exist. In " 0  10
// " the lone zero becomes '-', while the zero of 10 has a digit on its left and stays.
void zerosToDashes(std::string& line) {
    // From one '0' to the next (a rewritten '0' is never a neighbour's blank).
    for (std::size_t i = line.find('0', 1); i != std::string::npos && i + 1 < line.size();
         i = line.find('0', i + 1)) {
        if (line[i - 1] == ' ' && line[i + 1] == ' ')
            line[i] = '-';
    }
}

}  // namespace calsum
