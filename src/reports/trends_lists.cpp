/*
 * Writes the closing part of the trends bulletin: the callers with the most minutes, the most
 * downloaded files and a sentence on how much history is held. Both lists take the same path: make
 * room for the section, write the heading, then write numbered entries or one line saying there
 * are none. The shared ReportPage carries the line count from one part to the next, so a line
 * written without its countLine would make later page changes come too late. The heading text
 * travels down to each line because a page change in mid-list has to repeat it.
 */
#include <string>

#include "reports/trends_sections.h"
#include "text/ascii.h"
#include "text/bulletin_codes.h"
#include "text/format.h"

namespace calsum {
namespace {

// An empty line and a heading with the first line under it.
constexpr int kSectionStart = 4;

void beginSection(ReportPage& page) {
    // A new page already has the empty lines of its header, so the separating line is written only
    // when the section stays on this page.
    if (breakPageForSection(page, kSectionStart))
        return;
    writeText(page.report, "\n");
    countLine(page);
}

// The figures, then the name as the reports show it; a name too long for the line goes on
// under the figures, so no line is wider than the bulletin and no byte of it is lost.
void writeNamedLine(ReportPage& page, std::string_view heading, const std::string& figures,
                    const std::string& name) {
    const std::string shown = shownName(name);
    // The caller figures take 20 columns, which leaves 59: a name of 130 bytes is cut into 59, 59
    // and 12. The figures must stay shorter than kTrendsWidth, as room is unsigned and the loop
    // advances by it.
    const std::size_t room = static_cast<std::size_t>(kTrendsWidth) - figures.size();
    std::size_t at = 0;
    // The body runs once even for an empty name, so the figures are still printed.
    do {
        breakPageIfFull(page, heading);
        writeText(page.report, at == 0 ? figures : std::string(figures.size(), ' '));
        writeText(page.report, std::string_view(shown).substr(at, room));
        writeText(page.report, "\n");
        countLine(page);
        at += room;
    } while (at < shown.size());
}

// The text must be one line that ends in its own line feed, since exactly one line is counted.
void writeLine(ReportPage& page, std::string_view heading, const std::string& text) {
    breakPageIfFull(page, heading);
    writeText(page.report, text);
    countLine(page);
}

void writeTopCallers(ReportPage& page, const TrendFigures& trends, const char* unit) {
    const std::string heading = formatText("%2s%9s%7s  Callers with the most minutes this %s", "#",
                                           "Minutes", "Calls", unit);
    beginSection(page);
    writeListHeading(page, heading);
    int rank = 0;
    for (const TopCaller& caller : trends.top.callers)
        writeNamedLine(page, heading,
                       formatText("%2d%9s%7s  ", ++rank, fitted(caller.minutes, 8).c_str(),
                                  fitted(caller.calls, 6).c_str()),
                       caller.name);
    // The rank is still zero only when the list was empty.
    if (rank == 0)
        writeLine(page, heading, formatText("    No caller is listed this %s.\n", unit));
}

void writeTopDownloads(ReportPage& page, const TrendFigures& trends, const char* unit) {
    const std::string heading =
        formatText("%2s%11s  Most downloaded files this %s", "#", "Downloads", unit);
    beginSection(page);
    writeListHeading(page, heading);
    int rank = 0;
    for (const TopFile& file : trends.top.downloads)
        writeNamedLine(page, heading,
                       formatText("%2d%11s  ", ++rank, fitted(file.count, 10).c_str()), file.name);
    if (rank == 0)
        writeLine(page, heading, formatText("    No file was downloaded this %s.\n", unit));
}

}  // namespace

void writeTopLists(ReportPage& page, const TrendFigures& trends) {
    const char* unit = unitName(trends.unit, false);
    writeTopCallers(page, trends, unit);
    writeTopDownloads(page, trends, unit);
    // Two lines are asked for: the empty one and the sentence.
    if (!breakPageForSection(page, 2)) {
        writeText(page.report, "\n");
        countLine(page);
    }
    writeInBulletin(page, AVATAR_GREEN);
    writeFormat(page.report, "The history holds %lld %s, since %s.\n",
                static_cast<long long>(trends.held), unitName(trends.unit, trends.held != 1),
                trends.since.c_str());
    countLine(page);
}

}  // namespace calsum
