/*
 * Writes the second half of the system report: the download table, the upload table, the transfer
 * totals and the end bytes. The same functions write both tables; a FileTable supplies the bytes
 * that differ and the kind that picks records out of the shared file order. page.lineCount links
 * the steps: a table head sets it, rows raise it, and a full page breaks the table. The totals go
 * on from the count that the upload table leaves, so they must come after it.
 */
#include "reports/framing.h"
#include "reports/system_sections.h"
#include "text/bulletin_codes.h"
#include "text/format.h"

namespace calsum {
namespace {

// The count a page starts from once its header and table head are written. linesPerPage has to be
// greater than this for rows to share a page.
constexpr int32_t kTableHeadLines = 7;

// What sets the download and the upload table apart.
struct FileTable {
    // Compared with the kind of each transfer record; a record with another kind gets no row in
    // this table.
    char kind;
    const char* bulletinPageFeed;  // page-change bytes before the table
    // Used only where the table starts; a break inside it writes a bare form feed in plain mode.
    const char* plainPageFeed;
    PageHeader pageHeader;
    const char* head;
    const char* bulletinPageBreak;  // page-change bytes of a break inside the table
    // Colours the rule under a repeated head. The download table leaves it empty because its
    // page-break bytes already end in light red, while those of the upload table end in green.
    const char* bulletinAfterRepeatedHead;
};

constexpr FileTable kDownloadTable = {
    'D',
    AVATAR_YELLOW " " BULLETIN_CTRL_A " " BULLETIN_CTRL_K " " FORM_FEED " " BULLETIN_CTRL_E
                  " " AVATAR_GREEN "\n",
    FORM_FEED "\n",
    {"", "\n"},
    "\n\n                         File Download Report\n"
    "          File Name                 # DL's    S     T     X     Y     Z   Other\n",
    "\n" BULLETIN_CTRL_D " " FORM_FEED " " AVATAR_LIGHT_RED,
    ""};
constexpr FileTable kUploadTable = {
    'U',
    "\n" BULLETIN_CTRL_A " " BULLETIN_CTRL_K " " FORM_FEED " " BULLETIN_CTRL_E " " AVATAR_GREEN " ",
    "\n" FORM_FEED "\n",
    {"\n\n", "\n"},
    "\n                             Uploaded Files\n"
    "          File Name                 # UL's    S     T     X     Y     Z   Other\n",
    "\n" BULLETIN_CTRL_D " " FORM_FEED " " AVATAR_GREEN " ",
    AVATAR_LIGHT_RED};

// The header of a page that a break opens; what follows supplies its line ends.
constexpr PageHeader kBreakHeader{"\n\n", ""};

const char* lineEnd(const ReportSettings& settings) {
    // The colour comes before the line feed, so it takes effect on the next line: a rule written
    // in light red is followed by yellow rows.
    return settings.bulletinMode ? AVATAR_YELLOW "\n" : "\n";
}

void writeHeadRule(const ReportSettings& settings, TextWriter& report) {
    writeRule(report, settings.graphChars.horizontal, 78);
    writeText(report, lineEnd(settings));
}

void breakTablePage(ReportPage& page, const FileTable& table) {
    changePage(page, table.bulletinPageBreak, FORM_FEED, kBreakHeader);
    writeText(page.report, table.head);
    writeInBulletin(page, table.bulletinAfterRepeatedHead);
    writeHeadRule(page.settings, page.report);
    // changePage does not touch the count. Left at the old value, it would make the page look full
    // again at the very next slot.
    page.lineCount = kTableHeadLines;
}

void writeFileRow(const ReportSettings& settings, TextWriter& report, const TransferRecord& file) {
    // The name is padded to 35 characters but not cut, so a longer one pushes the counts of its
    // row to the right.
    std::string row =
        formatText("%-35s  %4d  %4d  %4d  %4d  %4d  %4d  %4d ", shownName(file.fileName).c_str(),
                   file.transferCount, file.sealinkCount, file.telinkCount, file.xmodemCount,
                   file.ymodemCount, file.zmodemCount, file.otherCount);
    row += lineEnd(settings);
    // The format ends in a blank so that a zero in the last column also has one on each side and
    // turns into a dash. A count of 10 keeps its zero.
    zerosToDashes(row);
    writeText(report, row);
}

void writeTableRows(const SystemReportInput& input, ReportPage& page, const FileTable& table) {
    const ReportSettings& settings = input.store.settings;
    for (std::size_t slot : input.figures.fileOrder) {
        // fileOrder holds positions in transferTable, not records, and sets the order of the rows.
        // The pointer is not tested, so each slot listed there must hold a record.
        const TransferRecord& file = *input.store.transferTable[slot];
        if (file.kind == table.kind) {
            writeFileRow(settings, page.report, file);
            // With linesPerPage at 60, the 7 lines of the head leave room for 53 rows; the last of
            // them brings the count to 60 and the break follows at once.
            ++page.lineCount;
        }
        // Tested on every slot, so a page that a table's last row fills still gets a fresh head.
        if (pageIsFull(page))
            breakTablePage(page, table);
    }
}

// Each table starts on a page of its own: page 3 for the downloads, the next for uploads.
void writeFileTable(const SystemReportInput& input, ReportPage& page, const FileTable& table) {
    changePage(page, table.bulletinPageFeed, table.plainPageFeed, table.pageHeader);
    writeInBulletin(page, AVATAR_LIGHT_RED " ");
    writeText(page.report, table.head);
    writeHeadRule(page.settings, page.report);
    // Set here because the count still holds what the previous section left. Without this the
    // upload table would go on from the last download page.
    page.lineCount = kTableHeadLines;
    writeTableRows(input, page, table);
    consoleWrite(input.console, ". . . ");
}

void writeTransferTotals(const Store& store, ReportPage& page) {
    const ReportSettings& settings = store.settings;
    // With linesPerPage at 60, a count of 57 or more moves the totals to a new page, while 56
    // keeps them below the table. If the last slot has just caused a break, the count is 7 and the
    // totals follow the repeated head.
    if (page.lineCount >= settings.linesPerPage - 3) {
        changePage(page, BULLETIN_CTRL_D " " FORM_FEED " " AVATAR_GREEN " ", FORM_FEED,
                   kBreakHeader);
        page.lineCount = kTableHeadLines;
    }
    writeInBulletin(page, AVATAR_YELLOW " ");
    TextWriter& report = page.report;
    writeText(report, "\n\n                     Transfer methods total\n");
    writeText(report, "                  ");
    writeRule(report, settings.graphChars.horizontal, 29);
    writeText(report, "\n");
    // These counts come from the run totals and are not added up from the rows above, so a change
    // to the tables does not alter them.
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

void writeEnd(const SystemReportInput& input, ReportPage& page) {
    writeReportEnd(page, "\n" AVATAR_YELLOW " " BULLETIN_CTRL_A, "\n" FORM_FEED " ",
                   " " FORM_FEED " ");
    consoleWriteProgressMark(input.console, ". . " AVATAR_COMMAND " \n");
}

}  // namespace

void writeFileTables(const SystemReportInput& input, ReportPage& page) {
    writeFileTable(input, page, kDownloadTable);
    writeFileTable(input, page, kUploadTable);
    writeTransferTotals(input.store, page);
    writeEnd(input, page);
}

}  // namespace calsum
