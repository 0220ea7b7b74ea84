#include "export/web_page.h"

#include <string>

#include "export/page_text.h"
#include "export/web_charts.h"
#include "export/web_style.h"
#include "export/web_tables.h"

namespace calsum {
namespace {

// Scripts and every load from elsewhere are forbidden; only the inline styles apply.
constexpr const char* kSecurityPolicy =
    "default-src 'none'; style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'";

std::string heading(const StatisticsModel& model) {
    return model.title.empty() ? std::string("Bulletin board statistics")
                               : givenPageText(model.title);
}

std::string periodText(const StatisticsModel& model) {
    return pageText(model.firstDate) + " to " + pageText(model.lastDate) + " (" +
           numberText(model.days) + (model.days == 1 ? " day)" : " days)");
}

std::string producedText(const ClockReading& clock) {
    const std::string time = rfc3339Time(clock);
    // "2026-12-23 22:06:53 +00:00" for people, the RFC 3339 form for machines.
    return "<time datetime=\"" + time + "\">" + time.substr(0, 10) + " " + time.substr(11, 8) +
           " " + time.substr(19) + "</time>";
}

void appendHead(std::string& page, const StatisticsModel& model) {
    page += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    page += std::string("<meta http-equiv=\"Content-Security-Policy\" content=\"") +
            kSecurityPolicy + "\">\n";
    page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    page += "<meta name=\"color-scheme\" content=\"light dark\">\n";
    page += "<meta name=\"generator\" content=\"calsum " CALSUM_VERSION "\">\n";
    page += "<title>" + heading(model) + " \u2013 " + periodText(model) + "</title>\n";
    page += std::string("<style>") + kPageStyle + "</style>\n</head>\n";
}

void appendHeader(std::string& page, const StatisticsModel& model) {
    page += "<header>\n<h1>" + heading(model) + "</h1>\n";
    page += "<p>" + periodText(model) + " \u00b7 log " + givenPageText(model.logName) + "</p>\n";
    page += "<p>Produced " + producedText(model.produced) + "</p>\n";
    if (model.stoppedEarly)
        page +=
            "<p class=\"warning\">A table filled before the end of the log: the figures "
            "cover the log up to that line.</p>\n";
    page += "</header>\n";
}

void appendTile(std::string& page, const char* label, const std::string& value,
                const char* unit = "") {
    page += std::string("<div class=\"tile\"><dt>") + label + "</dt><dd>" + value;
    if (*unit != '\0')
        page += std::string(" <small>") + unit + "</small>";
    page += "</dd></div>\n";
}

std::optional<double> widened(const std::optional<float>& value) {
    return value ? std::optional<double>(static_cast<double>(*value)) : std::nullopt;
}

void appendSummary(std::string& page, const StatisticsModel& model) {
    const TotalsFigures& t = model.totals;
    page += "<section aria-labelledby=\"summary\">\n<h2 id=\"summary\">Summary</h2>\n";
    page += "<dl class=\"tiles\">\n";
    appendTile(page, "Calls", numberText(t.calls));
    appendTile(page, "New calls", numberText(t.newCalls));
    appendTile(page, "Minutes of use", numberText(t.minutes));
    appendTile(page, "Average call", decimalText(widened(t.averageCallMinutes), 2), "min");
    appendTile(page, "Utilisation", decimalText(widened(t.utilisationPercent), 2), "%");
    appendTile(page, "Busiest hour", hourText(model.hours.busiestHour));
    appendTile(page, "Downloads per day", decimalText(t.downloadsPerDay, 2));
    appendTile(page, "Uploads per day", decimalText(t.uploadsPerDay, 2));
    appendTile(page, "Incomplete logons", numberText(t.incompleteLogons));
    page += "</dl>\n</section>\n";
}

void appendFigure(std::string& page, const char* caption, const std::string& chart,
                  const char* legend) {
    page += std::string("<figure>\n<figcaption>") + caption + "</figcaption>\n" + chart + "\n";
    if (*legend != '\0')
        page += std::string("<p class=\"legend\">") + legend + "</p>\n";
    page += "</figure>\n";
}

void appendCharts(std::string& page, const StatisticsModel& model) {
    page += "<section aria-labelledby=\"use\">\n<h2 id=\"use\">Use of the board</h2>\n";
    page += "<div class=\"charts\">\n";
    appendFigure(page, "Minutes of use per hour", minutesChart(model),
                 "<span class=\"key busiest\"></span>busiest hour"
                 "<span class=\"key ref\"></span>hour capacity");
    appendFigure(page, "Utilisation per hour", percentChart(model),
                 "<span class=\"key high\"></span>65 % and more"
                 "<span class=\"key mid\"></span>35 to 64 %"
                 "<span class=\"key low\"></span>5 to 34 %");
    appendFigure(page, "Transfers by protocol", protocolChart(model), "");
    page += "</div>\n</section>\n";
}

void appendSection(std::string& page, const char* id, const char* title, const std::string& body,
                   bool big) {
    page += std::string("<section") + (big ? " class=\"big\"" : "") + " aria-labelledby=\"" + id +
            "-heading\">\n<h2 id=\"" + id + "-heading\">" + title + "</h2>\n" + body +
            "</section>\n";
}

void appendTrends(std::string& page, const StatisticsModel&, const History&) {
    page += "";
}

}  // namespace

void writeWebPage(const StatisticsModel& model, const History* history, TextWriter& out) {
    std::string page;
    appendHead(page, model);
    page += "<body>\n<main>\n";
    appendHeader(page, model);
    appendSummary(page, model);
    if (history != nullptr)
        appendTrends(page, model, *history);
    appendCharts(page, model);
    appendSection(page, "user", "Callers", callerTable(model), true);
    appendSection(page, "transfers", "Uploads and downloads by caller",
                  uploadTable(model) + downloadTable(model), true);
    appendSection(
        page, "files", "Files",
        fileTable(model.downloadedFiles, "file-downloads", "File downloads", "Downloads") +
            fileTable(model.uploadedFiles, "file-uploads", "File uploads", "Uploads"),
        true);
    appendSection(page, "methods", "Transfer methods", protocolTable(model), false);
    page += "<footer>Made by calsum " CALSUM_VERSION " from the log " +
            givenPageText(model.logName) + ".</footer>\n</main>\n</body>\n</html>\n";
    writeText(out, page);
}

}  // namespace calsum
