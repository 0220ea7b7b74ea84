/*
 * Builds the HTML page in one string and passes it to the writer in a single call at the end.
 * writeWebPage fixes the order: head, navigation bar, header, summary, trends when there is a
 * history, then tables and charts, and last the footer. The append helpers add to that same
 * string, so the order of their calls is the order of the page. Charts and tables come back as
 * finished markup and are inserted as they stand. Heading ids, navigation links and class names
 * are plain literals that have to agree with one another and with the style sheet.
 */
#include "export/web_page.h"

#include <cmath>
#include <string>
#include <vector>

#include "export/page_text.h"
#include "export/web_charts.h"
#include "export/web_style.h"
#include "export/web_tables.h"

namespace calsum {
namespace {

// Scripts and every load from elsewhere are forbidden; only the inline styles apply.
constexpr const char* kSecurityPolicy =
    "default-src 'none'; style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'";

// Serves both the title element and the h1, so the two cannot differ. An empty title falls back to
// a fixed text, which needs no escaping.
std::string heading(const StatisticsModel& model) {
    return model.title.empty() ? std::string("Bulletin board statistics")
                               : givenPageText(model.title);
}

std::string periodText(const StatisticsModel& model) {
    // The result is markup ready to insert, for example "2026-01-01 to 2026-01-31 (31 days)"; only
    // a count of exactly 1 takes the singular.
    return pageText(model.firstDate) + " to " + pageText(model.lastDate) + " (" +
           numberText(model.days) + (model.days == 1 ? " day)" : " days)");
}

std::string producedText(const ClockReading& clock) {
    // The cuts rely on fixed positions: characters 0 to 9 are the date, 10 is the separator, 11 to
    // 18 the time, and the offset starts at 19. A text shorter than 19 characters would make
    // substr throw.
    const std::string time = rfc3339Time(clock);
    // "2026-12-23 22:06:53 +00:00" for people, the RFC 3339 form for machines.
    return "<time datetime=\"" + time + "\">" + time.substr(0, 10) + " " + time.substr(11, 8) +
           " " + time.substr(19) + "</time>";
}

void appendHead(std::string& page, const StatisticsModel& model) {
    // The charset comes first because browsers look for it only in the first 1024 bytes, and the
    // page holds characters outside ASCII.
    page += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    // A policy in a meta element governs only what follows it, so it stands before the style
    // element. base-uri and form-action are named because default-src does not cover them. The
    // policy's single quotes fit inside the double-quoted attribute.
    page += std::string("<meta http-equiv=\"Content-Security-Policy\" content=\"") +
            kSecurityPolicy + "\">\n";
    page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    page += "<meta name=\"color-scheme\" content=\"light dark\">\n";
    // CALSUM_VERSION has to be a string literal, since it is joined to its neighbours at compile
    // time.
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

using Change = std::optional<FigureChange> PeriodComparison::*;

// "+12 %", "\u22123 %", "\u00b10 %"; in points for a percentage; by how much when the
// earlier figure is 0.
std::string changeText(const FigureChange& change, bool points) {
    // Three cases: points for a percentage figure, per cent when a percentage change exists,
    // otherwise the plain difference without a unit. Only points keep two decimals.
    const bool byPercent = change.percent && !points;
    const double amount = byPercent ? *change.percent : change.difference;
    const int places = byPercent || !points ? 0 : 2;
    // The sign is chosen after rounding, so that it matches the digits shown: a change of -0.4 %
    // rounds to zero and reads "±0 %", not "−0 %". With two places, 1.236 becomes 123.6, then 124,
    // then "+1.24 points".
    const double rounded = std::round(amount * std::pow(10.0, places)) / std::pow(10.0, places);
    const char* sign = rounded > 0 ? "+" : rounded < 0 ? "\u2212" : "\u00b1";
    // The sign is already written, so the number goes in without its own; fabs also turns a
    // negative zero into a plain one.
    return sign + decimalText(std::fabs(rounded), places) +
           (byPercent ? " %"
            : points  ? " points"
                      : "");
}

// Label, value and unit are inserted as they stand, so they must already be valid markup. Change
// lines need both trends and a member pointer; leaving out either gives a plain tile.
void appendTile(std::string& page, const char* label, const std::string& value,
                const char* unit = "", const TrendFigures* trends = nullptr,
                Change change = nullptr) {
    page += std::string("<div class=\"tile\"><dt>") + label + "</dt><dd>" + value;
    if (*unit != '\0')
        page += std::string(" <small>") + unit + "</small>";
    page += "</dd>";
    // The member pointer picks the same figure out of each comparison, and a comparison without
    // that figure adds no line. Utilisation is itself a percentage, so its pointer is what selects
    // points: from 10 % to 12 % reads "+2 points", not "+20 %".
    if (trends != nullptr && change != nullptr)
        for (const PeriodComparison& comparison : trends->comparisons)
            if (const std::optional<FigureChange>& figure = comparison.*change)
                page += "<dd class=\"change\">" +
                        changeText(*figure, change == &PeriodComparison::utilisation) + " on " +
                        comparison.against + "</dd>";
    page += "</div>\n";
}

// An optional float has to become an optional double for decimalText; an empty one stays empty
// rather than turning into 0.
std::optional<double> widened(const std::optional<float>& value) {
    return value ? std::optional<double>(static_cast<double>(*value)) : std::nullopt;
}

// A null trends gives the same tiles without change lines. Average call, busiest hour and
// incomplete logons pass no member pointer, so they show no change even with a history.
void appendSummary(std::string& page, const StatisticsModel& model, const TrendFigures* trends) {
    const TotalsFigures& t = model.totals;
    page += "<section aria-labelledby=\"summary\">\n<h2 id=\"summary\">Summary</h2>\n";
    page += "<dl class=\"tiles\">\n";
    appendTile(page, "Calls", numberText(t.calls), "", trends, &PeriodComparison::calls);
    appendTile(page, "New calls", numberText(t.newCalls), "", trends, &PeriodComparison::newCalls);
    appendTile(page, "Callers", numberText(static_cast<int64_t>(model.callers.size())), "", trends,
               &PeriodComparison::callers);
    appendTile(page, "Minutes of use", numberText(t.minutes), "", trends,
               &PeriodComparison::minutes);
    appendTile(page, "Average call", decimalText(widened(t.averageCallMinutes), 2), "min");
    appendTile(page, "Utilisation", decimalText(widened(t.utilisationPercent), 2), "%", trends,
               &PeriodComparison::utilisation);
    appendTile(page, "Busiest hour", hourText(model.hours.busiestHour));
    appendTile(page, "Downloads per day", decimalText(t.downloadsPerDay, 2), "", trends,
               &PeriodComparison::downloadsPerDay);
    appendTile(page, "Uploads per day", decimalText(t.uploadsPerDay, 2), "", trends,
               &PeriodComparison::uploadsPerDay);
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
    // An empty legend leaves out its paragraph, as for the protocol chart.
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
    // These limits are only text: they have to be kept in step with the bands percentChart uses
    // for its colours.
    appendFigure(page, "Utilisation per hour", percentChart(model),
                 "<span class=\"key high\"></span>65 % and more"
                 "<span class=\"key mid\"></span>35 to 64 %"
                 "<span class=\"key low\"></span>5 to 34 %"
                 "<span class=\"key none\"></span>below 5 %");
    appendFigure(page, "Transfers by protocol", protocolChart(model), "");
    page += "</div>\n</section>\n";
}

// The heading's id is the given id plus "-heading", and navigation links must use that full form:
// "user" is reached by "#user-heading". With big set, the section starts a new sheet when printed.
void appendSection(std::string& page, const char* id, const char* title, const std::string& body,
                   bool big) {
    page += std::string("<section") + (big ? " class=\"big\"" : "") + " aria-labelledby=\"" + id +
            "-heading\">\n<h2 id=\"" + id + "-heading\">" + title + "</h2>\n" + body +
            "</section>\n";
}

// One chart over the periods drawn: a figure of each (none draws no bar), perhaps with a
// second one inside its bar.
struct TrendSeries {
    // The table below fills these fields by position, so a new field belongs at the end, with a
    // default.
    const char* id;
    const char* title;  // before " per week"
    const char* name;   // after the figure in a bar's text
    // A plain function pointer, so only lambdas without captures fit, and they must return exactly
    // std::optional<double>.
    std::optional<double> (*value)(const HistoryPeriod&);
    int places = 0;
    const char* suffix = "";
    // Null means a single bar without a second figure inside; innerName is read only when this is
    // set.
    double HistoryPeriod::*inner = nullptr;
    const char* innerName = "";
};

std::string trendFigure(const TrendFigures& trends, const TrendSeries& series,
                        const std::string& title) {
    std::vector<TrendBar> bars;
    // Grows into the chart's text alternative, for example "Calls per week, the last 2 weeks:"
    // followed by the text of every bar, so the figures can be read without seeing the chart.
    std::string description = title + ", the last " +
                              numberText(static_cast<int64_t>(trends.drawn.size())) + " " +
                              unitName(trends.unit, trends.drawn.size() != 1) + ":";
    for (const TrendPeriod& drawn : trends.drawn) {
        // The period is followed without a check, so every drawn entry must point to a period that
        // still exists.
        const HistoryPeriod& period = *drawn.period;
        TrendBar bar;
        bar.label = drawn.label;
        bar.value = series.value(period);
        std::string tooltip = drawn.title + ": " + decimalText(bar.value, series.places) +
                              series.suffix + " " + series.name;
        if (series.inner != nullptr) {
            bar.inner = period.*series.inner;
            tooltip += ", " + decimalText(bar.inner, series.places) + " " + series.innerName;
        }
        // Escaped once, here, after all parts are joined; the description below takes over the
        // escaped text and must not be escaped again.
        bar.tooltip = escapeHtml(tooltip);
        bar.current = drawn.current;
        description += " " + bar.tooltip + ";";
        // The move comes last because the description still reads the bar's tooltip.
        bars.push_back(std::move(bar));
    }
    return trendChart(series.id, title, description, bars, series.suffix);
}

// The order here is the order on the page. Callers and utilisation are passed on as optionals, so
// a period without them draws no bar, while the other figures are always present.
constexpr TrendSeries kTrendSeries[] = {
    {"calls-trend", "Calls", "calls",
     [](const HistoryPeriod& p) { return std::optional(p.calls); }},
    {"new-calls-trend", "New calls", "new calls",
     [](const HistoryPeriod& p) { return std::optional(p.newCalls); }},
    {"callers-trend", "Callers", "callers", [](const HistoryPeriod& p) { return p.callers; }},
    {"minutes-trend", "Minutes of use", "minutes",
     [](const HistoryPeriod& p) { return std::optional(p.minutes); }},
    {"utilisation-trend", "Utilisation", "utilisation",
     [](const HistoryPeriod& p) { return p.utilisationPercent; }, 2, "%"},
    {"transfers-trend", "Downloads and uploads", "downloads",
     [](const HistoryPeriod& p) { return std::optional(p.downloads); }, 0, "",
     &HistoryPeriod::uploads, "uploads"},
};

void appendTrendCharts(std::string& page, const TrendFigures& trends) {
    const std::string unit = unitName(trends.unit, false);
    const std::string currentKey = "<span class=\"key busiest\"></span>this " + unit;
    page += "<div class=\"charts\">\n";
    for (const TrendSeries& series : kTrendSeries) {
        const std::string title = std::string(series.title) + " per " + unit;
        std::string legend = currentKey;
        // The keys for the bar and its inner part go before the key for the current period, which
        // therefore stays last.
        if (series.inner != nullptr)
            legend = std::string("<span class=\"key bar-key\"></span>") + series.name +
                     "<span class=\"key inner\"></span>" + series.innerName + legend;
        appendFigure(page, title.c_str(), trendFigure(trends, series, title), legend.c_str());
    }
    page += "</div>\n";
}

void appendTrends(std::string& page, const History& history, const TrendFigures& trends) {
    page += "<section aria-labelledby=\"trends\">\n<h2 id=\"trends\">Trends</h2>\n";
    // A single period gives nothing to compare, so a note replaces the charts; the period table
    // follows in both cases.
    if (trends.drawn.size() < 2)
        page += std::string("<p class=\"note\">The history holds fewer than two ") +
                unitName(trends.unit, true) +
                " of this run's kind, so there are no trends to show yet: each run with the "
                "history adds its period.</p>\n";
    else
        appendTrendCharts(page, trends);
    page += periodTable(history, trends.current);
    page += "</section>\n";
}

// Links to every section; on a wide screen the bar stays at the top.
void appendNavigation(std::string& page, bool trends) {
    // Summary, trends and use write their own headings with bare ids; the other links end in
    // "-heading" because appendSection makes those ids. The trends flag must match whether that
    // section is written, or its link leads nowhere.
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

void writeWebPage(const StatisticsModel& model, const History* history, const TrendFigures& trends,
                  TextWriter& out) {
    // Nothing reaches the writer until the page is complete.
    std::string page;
    appendHead(page, model);
    page += "<body>\n";
    appendNavigation(page, history != nullptr);
    page += "<main>\n";
    appendHeader(page, model);
    // The history decides whether trends are used: without one, the trends argument is ignored
    // here and in the navigation.
    appendSummary(page, model, history != nullptr ? &trends : nullptr);
    if (history != nullptr)
        appendTrends(page, *history, trends);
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
    // Also closes the main, body and html elements opened earlier, so a new section has to be
    // added above this.
    page += "<footer>Made by calsum " CALSUM_VERSION " from the log " +
            givenPageText(model.logName) + ".</footer>\n</main>\n</body>\n</html>\n";
    writeText(out, page);
}

}  // namespace calsum
