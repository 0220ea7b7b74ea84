#include "export/web_page.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "export/page_text.h"
#include "export/period_dates.h"
#include "export/web_charts.h"
#include "export/web_style.h"
#include "export/web_tables.h"
#include "history/trend_periods.h"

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
    page += "</dl>\n";
    page +=
        "<p class=\"note\">The busiest hour is the earliest hour with the most minutes. A call's "
        "minutes are credited to the hour in which it ends, those before that hour's start to "
        "the hour before; a call that ends between 00:00 and 01:00 is credited wholly to 00:00, "
        "also when it began the day before. Minutes over an hour's capacity are carried into "
        "the next hour when it has room.</p>\n"
        "<p class=\"note\">An incomplete logon is a caller the log shows logging on with no "
        "minutes in the period: no log-off followed (the call was cut off, or the log ends "
        "during it), or the call lasted 0 minutes. A log-off without its logon, as at the start "
        "of a log that begins during a call, counts too. Such callers are not listed.</p>\n";
    page += "</section>\n";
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
                 "<span class=\"key low\"></span>5 to 34 %"
                 "<span class=\"key none\"></span>below 5 %");
    appendFigure(page, "Transfers by protocol", protocolChart(model), "");
    page += "</div>\n</section>\n";
}

void appendSection(std::string& page, const char* id, const char* title, const std::string& body,
                   bool big) {
    page += std::string("<section") + (big ? " class=\"big\"" : "") + " aria-labelledby=\"" + id +
            "-heading\">\n<h2 id=\"" + id + "-heading\">" + title + "</h2>\n" + body +
            "</section>\n";
}

// "22 Jun" of "2026-06-22", short enough to stand under a bar.
std::string shortDate(const std::string& iso) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int month = std::atoi(iso.substr(5, 2).c_str());
    return std::to_string(std::atoi(iso.substr(8, 2).c_str())) + " " + kMonths[month - 1];
}

using Figure = double HistoryPeriod::*;

std::string trendFigure(std::span<const HistoryPeriod> periods, const std::string& current,
                        const char* id, const char* title, Figure outer, const char* outerName,
                        Figure inner = nullptr, const char* innerName = "") {
    std::vector<TrendBar> bars;
    std::string description = std::string(title) + " of the last " +
                              numberText(static_cast<int64_t>(periods.size())) + " periods:";
    for (const HistoryPeriod& period : periods) {
        TrendBar bar;
        bar.label = shortDate(period.first);
        bar.value = period.*outer;
        std::string tooltip = period.first + ": " + decimalText(*bar.value, 0) + " " + outerName;
        if (inner != nullptr) {
            bar.inner = period.*inner;
            tooltip += ", " + decimalText(*bar.inner, 0) + " " + innerName;
        }
        bar.tooltip = escapeHtml(tooltip);
        bar.current = period.first == current;
        description += " " + tooltip + ";";
        bars.push_back(std::move(bar));
    }
    return trendChart(id, title, escapeHtml(description), bars, "");
}

std::string utilisationFigure(std::span<const HistoryPeriod> periods, const std::string& current) {
    std::vector<TrendBar> bars;
    std::string description =
        "Utilisation of the last " + numberText(static_cast<int64_t>(periods.size())) + " periods:";
    for (const HistoryPeriod& period : periods) {
        TrendBar bar;
        bar.label = shortDate(period.first);
        bar.value = period.utilisationPercent;
        bar.tooltip = escapeHtml(period.first + ": " + decimalText(bar.value, 2) + " %");
        bar.current = period.first == current;
        description += " " + bar.tooltip + ";";
        bars.push_back(std::move(bar));
    }
    return trendChart("utilisation-trend", "Utilisation per period", description, bars, "%");
}

void appendTrends(std::string& page, const StatisticsModel& model, const History& history) {
    const std::optional<PeriodDates> dates = periodDates(model.dating, model.produced);
    const std::string current = dates ? dates->first : std::string();
    page += "<section aria-labelledby=\"trends\">\n<h2 id=\"trends\">Trends</h2>\n";
    if (history.periods.size() < 2) {
        page +=
            "<p class=\"note\">The history holds fewer than two periods, so there are no "
            "trends to show yet: each run with the history adds its period.</p>\n";
    } else {
        const std::span<const HistoryPeriod> periods = trendPeriods(history);
        const std::string currentKey = "<span class=\"key busiest\"></span>this period";
        // A bar with a second figure inside it: a key for each, and this period's.
        const auto pairKey = [&currentKey](const char* outer, const char* inner) {
            return std::string("<span class=\"key bar-key\"></span>") + outer +
                   "<span class=\"key inner\"></span>" + inner + currentKey;
        };
        page += "<div class=\"charts\">\n";
        appendFigure(
            page, "Calls and new calls per period",
            trendFigure(periods, current, "calls-trend", "Calls and new calls",
                        &HistoryPeriod::calls, "calls", &HistoryPeriod::newCalls, "new calls"),
            pairKey("calls", "new calls").c_str());
        appendFigure(page, "Minutes of use per period",
                     trendFigure(periods, current, "minutes-trend", "Minutes of use",
                                 &HistoryPeriod::minutes, "minutes"),
                     currentKey.c_str());
        appendFigure(page, "Utilisation per period", utilisationFigure(periods, current),
                     currentKey.c_str());
        appendFigure(
            page, "Downloads and uploads per period",
            trendFigure(periods, current, "transfers-trend", "Downloads and uploads",
                        &HistoryPeriod::downloads, "downloads", &HistoryPeriod::uploads, "uploads"),
            pairKey("downloads", "uploads").c_str());
        page += "</div>\n";
    }
    page += periodTable(history, current);
    page += "</section>\n";
}

// Links to every section; on a wide screen the bar stays at the top.
void appendNavigation(std::string& page, bool trends) {
    page +=
        "<nav id=\"sections\" class=\"sections\" aria-label=\"Sections\"><a "
        "href=\"#summary\">Summary</a>";
    if (trends)
        page += "<a href=\"#trends\">Trends</a>";
    page +=
        "<a href=\"#top-heading\">Top</a><a href=\"#use\">Use</a><a "
        "href=\"#user-heading\">Callers</a>"
        "<a href=\"#transfers-heading\">By caller</a><a href=\"#files-heading\">Files</a>"
        "<a href=\"#methods-heading\">Methods</a></nav>\n";
}

}  // namespace

void writeWebPage(const StatisticsModel& model, const History* history, TextWriter& out) {
    std::string page;
    appendHead(page, model);
    page += "<body>\n";
    appendNavigation(page, history != nullptr);
    page += "<main>\n";
    appendHeader(page, model);
    appendSummary(page, model);
    if (history != nullptr)
        appendTrends(page, model, *history);
    appendSection(page, "top", "Top", topTables(model), false);
    appendCharts(page, model);
    appendSection(page, "user", "Callers",
                  callerTable(model) +
                      "<p class=\"note\">The Totals row's calls count every logon, also those "
                      "without a log-off (incomplete logons), while a caller's calls count the "
                      "log-offs; so the total may exceed the sum of the column.</p>\n",
                  true);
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
