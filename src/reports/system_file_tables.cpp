/*
 * Writes the closing part of the system report: the download table, the upload table, the totals
 * by transfer method and the end bytes. Both tables run through the same code, with a FileTable
 * supplying the texts and page-change bytes that differ. One SystemPage passes through all the
 * steps and carries the page number and the lines used, so their order matters: the totals decide
 * on a page break from the count the upload table leaves. Bulletin mode changes the control bytes,
 * not the figures.
 */
#include "core/banner.h"
#include "reports/framing.h"
#include "reports/system_sections.h"
#include "text/bulletin_codes.h"
#include "text/format.h"

namespace calsum {
namespace {

// The line count restarts from this value after a head, so with 60 lines per page a table page
// holds 53 rows before it breaks.
constexpr int32_t kTableHeadLines = 7;

// What sets the download and the upload table apart.
struct FileTable {
    // Compared with the kind of each transfer record to choose the table's rows.
    char kind;
    // Used as a format with the form feed as its single argument, so it must hold exactly one
    // "%c"; the same goes for plainPageFeed and bulletinPageBreak.
    const char* bulletinPageFeed;  // page-change bytes before the table ("%c": form feed)
    const char* plainPageFeed;
    const char* pageHeader;  // "%s" description line, "%d" page number
    // Written as plain text, not as a format. It must begin with a line feed, because on a page
    // opened by a break it also ends the header line.
    const char* head;
    const char* bulletinPageBreak;  // page-change bytes of a break inside the table
    // Written in bulletin mode between the repeated head and its rule; the first head of a table
    // does not use it.
    const char* bulletinAfterRepeatedHead;
};

// The values are matched to the fields by position, so a new field needs its value at the same
// place in both tables.
constexpr FileTable kDownloadTable = {
    'D',
    AVATAR_YELLOW " " BULLETIN_CTRL_A " " BULLETIN_CTRL_K " %c " BULLETIN_CTRL_E " " AVATAR_GREEN
                  "\n",
    "%c\n",
    "%sSystem Report -- page %d\n",
    "\n\n                         File Download Report\n"
    "          File Name                 # DL's    S     T     X     Y     Z   Other\n",
    "\n" BULLETIN_CTRL_D " %c " AVATAR_LIGHT_RED,
    ""};
constexpr FileTable kUploadTable = {
    'U',
    "\n" BULLETIN_CTRL_A " " BULLETIN_CTRL_K " %c " BULLETIN_CTRL_E " " AVATAR_GREEN " ",
    "\n%c\n",
    "\n\n%sSystem Report -- page %d\n",
    "\n                             Uploaded Files\n"
    "          File Name                 # UL's    S     T     X     Y     Z   Other\n",
    "\n" BULLETIN_CTRL_D " %c " AVATAR_GREEN " ",
    AVATAR_LIGHT_RED};

// In bulletin mode the colour change comes before the line feed, so it takes effect for the text
// that follows on the next line.
const char* lineEnd(const ReportSettings& settings) {
    return settings.bulletinMode ? AVATAR_YELLOW "\n" : "\n";
}

void writeHeadRule(const ReportSettings& settings, TextWriter& report) {
    writeRule(report, settings.graphChars.horizontal, 78);
    writeText(report, lineEnd(settings));
}

// The header of a page that a break opens; what follows supplies its line ends.
void writeBreakHeader(TextWriter& report, const SystemPage& page) {
    writeFormat(report, "\n\n%sSystem Report -- page %d", kDescriptionLine, page.pageNumber);
}

void breakTablePage(const ReportSettings& settings, TextWriter& report, SystemPage& page,
                    const FileTable& table) {
    // Raised before the header is written, because the header prints the number of the page being
    // opened.
    ++page.pageNumber;
    if (settings.bulletinMode)
        writeFormat(report, table.bulletinPageBreak, kFormFeed);
    else
        writeText(report, FORM_FEED);
    writeBreakHeader(report, page);
    writeText(report, table.head);
    if (settings.bulletinMode)
        writeText(report, table.bulletinAfterRepeatedHead);
    writeHeadRule(settings, report);
    page.lineCount = kTableHeadLines;
}

void writeFileRow(const ReportSettings& settings, TextWriter& report, const TransferRecord& file) {
    // Built in memory first so that lone zeros can be rewritten. Each count is set off by blanks:
    // 0 prints as "   0" and becomes a dash, while 10 stays. The blank at the end of the format
    // gives the last column's zero its right-hand neighbour; without it that zero would stay.
    std::string row =
        formatText("%-35s  %4d  %4d  %4d  %4d  %4d  %4d  %4d ", shownName(file.fileName).c_str(),
                   file.transferCount, file.sealinkCount, file.telinkCount, file.xmodemCount,
                   file.ymodemCount, file.zmodemCount, file.otherCount);
    row += lineEnd(settings);
    zerosToDashes(row);
    writeText(report, row);
}

void writeTableRows(const SystemReportInput& input, TextWriter& report, SystemPage& page,
                    const FileTable& table) {
    const ReportSettings& settings = input.store.settings;
    // Both tables walk the same order and pick out their own kind, so files keep their relative
    // order in each. Every slot listed must hold a record, as it is dereferenced at once.
    for (std::size_t slot : input.figures.fileOrder) {
        const TransferRecord& file = *input.store.transferTable[slot];
        if (file.kind == table.kind) {
            writeFileRow(settings, report, file);
            // Rows of the other kind are skipped and take no line.
            ++page.lineCount;
        }
        // Tested on every slot, so a page that a table's last row fills still gets a fresh head.
        if (page.lineCount >= settings.linesPerPage)
            breakTablePage(settings, report, page, table);
    }
}

// Each table starts on a page of its own: page 3 for the downloads, the next for uploads.
void writeFileTable(const SystemReportInput& input, TextWriter& report, SystemPage& page,
                    const FileTable& table) {
    const ReportSettings& settings = input.store.settings;
    // The first table prints page 3 because the caller hands over a page number of 2. The upload
    // table continues from the last download page, however many breaks there were.
    ++page.pageNumber;
    writeFormat(report, settings.bulletinMode ? table.bulletinPageFeed : table.plainPageFeed,
                kFormFeed);
    writeFormat(report, table.pageHeader, kDescriptionLine, page.pageNumber);
    if (settings.bulletinMode)
        writeText(report, AVATAR_LIGHT_RED " ");
    writeText(report, table.head);
    writeHeadRule(settings, report);
    // Discards the count of the previous page, so rows of an earlier section do not shorten this
    // one.
    page.lineCount = kTableHeadLines;
    writeTableRows(input, report, page, table);
    // Shows progress on the console once per table; the report itself is not affected.
    consoleWrite(input.console, ". . . ");
}

void writeTransferTotals(const Store& store, TextWriter& report, SystemPage& page) {
    const ReportSettings& settings = store.settings;
    // With 60 lines per page, the totals move to a new page once 57 or more lines are counted.
    if (page.lineCount >= settings.linesPerPage - 3) {
        ++page.pageNumber;
        if (settings.bulletinMode)
            writeFormat(report, BULLETIN_CTRL_D " %c " AVATAR_GREEN " ", kFormFeed);
        else
            writeText(report, FORM_FEED);
        // This page gets the header line without a table head; the two line feeds that open the
        // totals text end that line and leave a blank one.
        writeBreakHeader(report, page);
        page.lineCount = kTableHeadLines;
    }
    if (settings.bulletinMode)
        writeText(report, AVATAR_YELLOW " ");
    writeText(report, "\n\n                     Transfer methods total\n");
    writeText(report, "                  ");
    writeRule(report, settings.graphChars.horizontal, 29);
    writeText(report, "\n");
    // The figures come from the store's run totals and are not added up from the rows above. They
    // do not pass through zerosToDashes, so a method without transfers shows 0.
    const RunTotals& totals = store.totals;
    writeFormat(report, "                  SEAlink  download/upload: %3d\n",
                totals.sealinkTransfers);
    writeFormat(report, "                  Telink   download/upload: %3d\n",
                totals.telinkTransfers);
    writeFormat(report, "                  Xmodem   download/upload: %3d\n",
                totals.xmodemTransfers);
    writeFormat(report, "                  Ymodem   download/upload: %3d\n",
                totals.ymodemTransfers);
    writeFormat(report, "                  Zmodem   download/upload: %3d\n",
                totals.zmodemTransfers);
    writeFormat(report, "                  External download/upload: %3d\n",
                totals.externalTransfers);
}

void writeEnd(const SystemReportInput& input, TextWriter& report) {
    const ReportSettings& settings = input.store.settings;
    if (settings.bulletinMode) {
        writeText(report, "\n" AVATAR_YELLOW " " BULLETIN_CTRL_A);
        // The follow-on name is written after a form feed; with a name shorter than two
        // characters, the bulletin ends with the control byte above.
        if (hasFollowOnFile(settings))
            writeFormat(report, " %c " BULLETIN_CTRL_E " " FOLLOW_ON_MARK "S%s \n", kFormFeed,
                        settings.followOnFile.c_str());
    } else {
        writeFormat(report, "\n%c ", kFormFeed);
    }
    consoleWriteOwnBytes(input.console, ". . " AVATAR_COMMAND " \n");
}

}  // namespace

void writeFileTables(const SystemReportInput& input, TextWriter& report, SystemPage& page) {
    // The tables must come first, since each sets the page state that the next step continues
    // from.
    writeFileTable(input, report, page, kDownloadTable);
    writeFileTable(input, report, page, kUploadTable);
    writeTransferTotals(input.store, report, page);
    writeEnd(input, report);
}

}  // namespace calsum
