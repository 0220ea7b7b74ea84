/*
 * Builds the page's HTML tables as strings, from a StatisticsModel or, for the table of periods,
 * from the history. Each public function turns its records into Rows of finished HTML cells and
 * hands them with a list of Columns to table, which writes caption, head, body and an optional
 * foot, using appendRow for the rows. Cells and columns are matched by position alone, so a column
 * added or moved must change in the rows too. A cell is not escaped once it is in a Row: names
 * pass through pageText, and period dates through escapeHtml, on their way in.
 */
#include "export/web_tables.h"

#include "export/page_text.h"
#include "history/overlap_marks.h"

namespace calsum {
namespace {

struct Column {
    const char* heading;
    bool numeric;
};

// Rows of cells already made HTML; the first cell of a row heads it.
using Row = std::vector<std::string>;

// The result begins with a two-letter element name, which appendRow relies on for the closing tag.
// The first cell of a row is a th whatever its column, as it heads the row.
std::string cellTag(const Column& column, bool first) {
    if (first)
        return column.numeric ? "th scope=\"row\" class=\"n\"" : "th scope=\"row\"";
    return column.numeric ? "td class=\"n\"" : "td";
}

void appendRow(std::string& html, const std::vector<Column>& columns, const Row& row) {
    html += "<tr>";
    // Stops at the shorter of the two: a short row gives fewer cells, and a cell beyond the last
    // column is dropped.
    for (std::size_t i = 0; i < row.size() && i < columns.size(); ++i) {
        // Put in place piece by piece: a history's table has thousands of rows.
        const std::string tag = cellTag(columns[i], i == 0);
        html += '<';
        html += tag;
        html += '>';
        html += row[i];
        html += "</";
        // The closing tag takes the name without the attributes: of a tag that reads td class="n"
        // only the first two characters, td, are used.
        html.append(tag, 0, 2);
        html += '>';
    }
    html += "</tr>\n";
}

std::string table(const char* id, const std::string& caption, const std::vector<Column>& columns,
                  const std::vector<Row>& rows, const Row* totals = nullptr) {
    // The id, the caption and the headings go in as they are, so they must be HTML already; a
    // caption from countedCaption brings its own span.
    std::string html = "<div class=\"scroll\"><table id=\"" + std::string(id) + "\">\n<caption>" +
                       caption + "</caption>\n<thead><tr>";
    for (const Column& column : columns)
        html +=
            std::string(column.numeric ? "<th scope=\"col\" class=\"n\">" : "<th scope=\"col\">") +
            column.heading + "</th>";
    html += "</tr></thead>\n<tbody>\n";
    for (const Row& row : rows) appendRow(html, columns, row);
    html += "</tbody>\n";
    // Only a table that passes totals gets a foot. Its row follows the same columns as the body,
    // so its cells need the same order.
    if (totals) {
        html += "<tfoot>";
        appendRow(html, columns, *totals);
        html += "</tfoot>\n";
    }
    html += "</table></div>\n";
    return html;
}

std::string countedCaption(const char* caption, std::size_t count) {
    return std::string(caption) + " <span class=\"count\">(" +
           numberText(static_cast<int64_t>(count)) + ")</span>";
}

std::string optionalDecimal(const std::optional<float>& value) {
    // A missing average is passed on as an empty optional and not as 0, so decimalText can tell
    // the two apart.
    return decimalText(value ? std::optional<double>(static_cast<double>(*value)) : std::nullopt,
                       2);
}

std::string nameList(const std::vector<std::string>& names) {
    std::string list;
    // Each name is escaped by itself and the separator comes before all but the first: A and B
    // give "A, B", and no names give an empty cell.
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + pageText(name);
    return list;
}

}  // namespace

std::string callerTable(const StatisticsModel& model) {
    // Nine columns, and both the caller rows and the totals row below list nine cells in this
    // order.
    const std::vector<Column> columns = {
        {"Caller", false},       {"Minutes", true},         {"Calls", true},
        {"Calls to date", true}, {"Average minutes", true}, {"Downloads", true},
        {"Uploads", true},       {"Custom welcomes", true}, {"Net charges", true}};
    std::vector<Row> rows;
    for (const CallerFigures& c : model.callers)
        rows.push_back({pageText(c.name), numberText(c.minutes), numberText(c.calls),
                        numberText(c.callsToDate), optionalDecimal(c.averageMinutes),
                        numberText(c.downloads), numberText(c.uploads),
                        numberText(c.customWelcomes), numberText(c.netCharges)});
    const TotalsFigures& t = model.totals;
    // Calls to date and Custom welcomes get empty cells here. Without them the figures after them
    // would move left under the wrong headings.
    const Row totals = {"Totals",
                        numberText(t.minutes),
                        numberText(t.calls),
                        "",
                        optionalDecimal(t.averageCallMinutes),
                        numberText(t.downloads),
                        numberText(t.uploads),
                        "",
                        numberText(t.netCharges)};
    return table("callers", countedCaption("Callers", model.callers.size()), columns, rows,
                 &totals);
}

std::string uploadTable(const StatisticsModel& model) {
    std::vector<Row> rows;
    for (const UploadFigures& upload : model.uploads)
        rows.push_back({pageText(upload.file), pageText(upload.caller)});
    return table("uploads", countedCaption("Uploads by caller", model.uploads.size()),
                 {{"File", false}, {"Uploaded by", false}}, rows);
}

std::string downloadTable(const StatisticsModel& model) {
    std::vector<Row> rows;
    for (const DownloadBlock& block : model.downloads) {
        // A block without a caller still gets a row and still counts in the caption. Its label is
        // markup written here, so it does not go through pageText, and a dash stands where the
        // count would be.
        if (block.caller)
            rows.push_back(
                {pageText(*block.caller), numberText(block.downloadCount), nameList(block.files)});
        else
            rows.push_back({"<i>listed without a caller</i>", "\u2013", nameList(block.files)});
    }
    return table("downloads", countedCaption("Downloads by caller", model.downloads.size()),
                 {{"Caller", false}, {"Downloads", true}, {"Files", false}}, rows);
}

std::string fileTable(const std::vector<FileFigures>& files, const char* id, const char* caption,
                      const char* countHeading) {
    // A Column keeps the countHeading pointer and not a copy of the text, so the text has to last
    // until table returns.
    const std::vector<Column> columns = {{"File", false},  {countHeading, true}, {"SEAlink", true},
                                         {"Telink", true}, {"Xmodem", true},     {"Ymodem", true},
                                         {"Zmodem", true}, {"Other", true}};
    std::vector<Row> rows;
    for (const FileFigures& file : files) {
        const ProtocolCounts& p = file.protocols;
        rows.push_back({pageText(file.name), numberText(file.transfers), numberText(p.sealink),
                        numberText(p.telink), numberText(p.xmodem), numberText(p.ymodem),
                        numberText(p.zmodem), numberText(p.other)});
    }
    return table(id, countedCaption(caption, files.size()), columns, rows);
}

std::string protocolTable(const StatisticsModel& model) {
    const ProtocolCounts& p = model.protocolTotals;
    // The count in other is headed External here, while fileTable heads the same member Other.
    const std::vector<Row> rows = {
        {"SEAlink", numberText(p.sealink)}, {"Telink", numberText(p.telink)},
        {"Xmodem", numberText(p.xmodem)},   {"Ymodem", numberText(p.ymodem)},
        {"Zmodem", numberText(p.zmodem)},   {"External", numberText(p.other)}};
    return table("protocols", "Transfer methods total (downloads and uploads)",
                 {{"Protocol", false}, {"Transfers", true}}, rows);
}

std::string topTables(const StatisticsModel& model) {
    const TopLists& top = model.top;
    std::vector<Row> files;
    // The rank is files.size() + 1 before the row is added, so the first row gets 1. Rows keep the
    // order of the model's lists; nothing is sorted here.
    for (const TopFile& file : top.downloads)
        files.push_back({numberText(static_cast<int64_t>(files.size() + 1)), pageText(file.name),
                         numberText(file.count)});
    std::vector<Row> callers;
    for (const TopCaller& caller : top.callers)
        callers.push_back({numberText(static_cast<int64_t>(callers.size() + 1)),
                           pageText(caller.name), numberText(caller.minutes),
                           numberText(caller.calls)});
    std::vector<Row> hours;
    for (const TopHour& hour : top.hours)
        if (hour.minutes > 0)
            hours.push_back({numberText(static_cast<int64_t>(hours.size() + 1)),
                             hourText(hour.hour), numberText(hour.minutes)});
    return table("top-downloads", "Most downloaded files",
                 {{"#", true}, {"File", false}, {"Downloads", true}}, files) +
           table("top-callers", "Callers with the most minutes",
                 {{"#", true}, {"Caller", false}, {"Minutes", true}, {"Calls", true}}, callers) +
           table("top-hours", "Busiest hours", {{"#", true}, {"Hour", false}, {"Minutes", true}},
                 hours);
}

std::string periodTable(const History& history, const HistoryPeriod* current) {
    const std::vector<Column> columns = {
        {"From", false},     {"To", false},     {"Days", true},          {"Calls", true},
        {"New calls", true}, {"Minutes", true}, {"Utilisation %", true}, {"Downloads", true},
        {"Uploads", true},   {"Notes", false}};
    // The marks are read below with the index of the period, so they must run parallel to
    // history.periods.
    const std::vector<bool> overlaps = overlapMarks(history);
    std::vector<Row> rows;
    // Counts down with an unsigned index: three periods are visited as 2, 1, 0. The test comes
    // before the decrement takes effect, so an empty history never enters the loop.
    for (std::size_t at = history.periods.size(); at-- > 0;) {
        const HistoryPeriod& p = history.periods[at];
        std::string notes;
        // Several notes can apply to one period; they are joined with "; " in the order of the
        // tests below.
        const auto note = [&notes](const char* text) {
            notes += (notes.empty() ? "" : "; ") + std::string(text);
        };
        // Compares addresses, not contents: current must point into history.periods itself, since
        // a copy of the period would match no row. A null current marks none.
        if (&p == current)
            note("this period");
        if (p.stoppedEarly)
            note("stopped early: a table filled");
        if (overlaps[at])
            note("overlaps another period");
        rows.push_back({escapeHtml(p.first), escapeHtml(p.last), numberText(p.days),
                        decimalText(p.calls, 0), decimalText(p.newCalls, 0),
                        decimalText(p.minutes, 0), decimalText(p.utilisationPercent, 2),
                        decimalText(p.downloads, 0), decimalText(p.uploads, 0), notes});
    }
    return table("periods", countedCaption("Every period, newest first", rows.size()), columns,
                 rows);
}

}  // namespace calsum
