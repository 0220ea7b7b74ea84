/*
 * Writes the user report's two transfer sections, uploads and then downloads by user. Each opens
 * with its own page change and sets the line count to match its heading, then writes its lines and
 * changes the page when it is full. Uploads are picked straight from the transfer table, while
 * downloads arrive as prepared list lines whose kind decides how they are printed.
 */
#include <string>

#include "reports/framing.h"
#include "reports/user_sections.h"
#include "text/ascii.h"
#include "text/bulletin_codes.h"

namespace calsum {
namespace {

constexpr const char* kUploadColumns = "Filename                         User Name";
constexpr const char* kDownloadsTitle = "                     Downloaded Files by User\n\n";

void breakUploadPage(ReportPage& page) {
    changePage(page, BULLETIN_CTRL_D " " FORM_FEED " " AVATAR_GREEN, FORM_FEED "\n",
               kUserPageHeader);
    writeText(page.report, "\n\n");
    writeInBulletin(page, AVATAR_GREEN);
    writeText(page.report, kUploadColumns);
    writeText(page.report, "\n");
    writeHorizontalRule(page, 79);
    writeInBulletin(page, AVATAR_LIGHT_RED);
    writeText(page.report, "\n");
    // Replaces the count after the header and the columns are out, so it must follow any change to
    // the lines above.
    page.lineCount = 8;
}

void breakDownloadPage(ReportPage& page) {
    changePage(page, BULLETIN_CTRL_D " " FORM_FEED " " AVATAR_GREEN, FORM_FEED, kUserPageHeader);
    writeText(page.report, "\n\n");
    writeText(page.report, kDownloadsTitle);
    writeText(page.report, "\n");
    page.lineCount = 5;
}

// Names in the piece are shown as the reports show names; its line end stays.
void hideControlBytes(std::string& piece) {
    // A final line feed is itself a control byte, so it is kept out of both the test and the
    // replacement.
    const std::size_t end =
        !piece.empty() && piece.back() == '\n' ? piece.size() - 1 : piece.size();
    if (!containsControlByte(std::string_view(piece).substr(0, end)))
        return;  // as nearly every line: a list of a big log has thousands
    // One byte replaces one byte, so the line keeps its length and the underline of a heading
    // still fits.
    for (std::size_t i = 0; i < end; ++i)
        if (isControlByte(piece[i]))
            piece[i] = '?';
}

void writeListLine(ReportPage& page, std::string& line) {
    // The kind is taken first, since hideControlBytes may overwrite the character it depends on.
    const ListLineKind kind = listLineKind(line);
    hideControlBytes(line);
    if (kind == ListLineKind::end) {
        writeText(page.report, "\n");
        return;
    }
    if (kind == ListLineKind::file) {
        // The first character only marks the kind; a blank in its place keeps the columns where
        // they are.
        line[0] = ' ';
        writeText(page.report, line);
        return;
    }
    // A caller heading; counting its line feed makes the underline one longer than the text.
    writeInBulletin(page, AVATAR_GREEN);
    writeText(page.report, line);
    writeHorizontalRule(page, static_cast<int>(line.size()));
    writeByMode(page, AVATAR_YELLOW "\n", "\n");
}

}  // namespace

void writeUploads(const UserReportInput& input, ReportPage& page) {
    const Store& store = input.store;
    changePage(page,
               AVATAR_YELLOW " " BULLETIN_CTRL_D " " BULLETIN_CTRL_K " " FORM_FEED
                             " " BULLETIN_CTRL_E " " AVATAR_GREEN " ",
               FORM_FEED "\n", kUserPageHeader);
    writeText(page.report, "\n\n                  Uploads by Users  ");
    writeByMode(page, AVATAR_LIGHT_RED "\n", "\n");
    writeText(page.report, "                  ");
    writeHorizontalRule(page, 16);
    writeInBulletin(page, AVATAR_GREEN " ");
    writeText(page.report, "\n\n");
    writeText(page.report, kUploadColumns);
    writeByMode(page, AVATAR_LIGHT_RED "\n", "\n");
    writeHorizontalRule(page, 79);
    writeByMode(page, AVATAR_YELLOW "\n", "\n");
    page.lineCount = 11;
    writeProgressMark(page, ". . . ");
    // highestTransfer is the last slot in use, not a count, so the loop includes it.
    for (int32_t slot = 0; slot <= store.highestTransfer; ++slot) {
        const TransferRecord& file = *store.transferTable[static_cast<std::size_t>(slot)];
        // Other kinds of transfer share the table and are passed over without being counted.
        if (file.kind == 'U') {
            // The widths are minimums: a file name over 30 bytes is written whole and moves the
            // caller's name to the right.
            writeFormat(page.report, "%-30s   %-25s\n", shownName(file.fileName).c_str(),
                        shownName(file.callerName).c_str());
            countLine(page);
        }
        if (pageIsFull(page))
            breakUploadPage(page);
    }
}

void writeDownloads(const UserReportInput& input, ReportPage& page) {
    changePage(page,
               "\n\n" BULLETIN_CTRL_A " " BULLETIN_CTRL_K " " FORM_FEED " " BULLETIN_CTRL_E
               " " AVATAR_GREEN "\n",
               "\n\n" FORM_FEED "\n", kUserPageHeader);
    writeText(page.report, "\n\n\n");
    writeProgressMark(page, ". . . . ");
    writeInBulletin(page, AVATAR_LIGHT_RED);
    writeText(page.report, kDownloadsTitle);
    page.lineCount = 5;
    // The page is tested before the line is written, so it changes only when another line follows.
    forEachListLine(input.store, input.figures.downloads, [&page](std::string& line) {
        if (pageIsFull(page))
            breakDownloadPage(page);
        // Each list line counts once, whatever it prints.
        countLine(page);
        writeListLine(page, line);
    });
}

}  // namespace calsum
