/*
 * Checks the web page as plain text, by searching it for fragments that must or must not occur, so
 * the expected strings depend on its exact spacing and attribute order. The pages come from whole
 * runs over a log, except in the trend test, which takes a run's model, invents earlier weeks for
 * it and calls the writer itself. The last test checks the number formatting on its own.
 */
#include "export/web_page.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "export/export_runs.h"
#include "export/history_entry.h"
#include "export/page_text.h"
#include "history/trend_figures.h"

namespace calsum {
namespace {

// Moves on by one character after a match, so overlapping matches count too: "aa" occurs twice in
// "aaa".
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(WebPage, HostileNamesAndTitlesShowAsText) {
    // Each name tries another way out of its place: a caller's name as an element, an upload's
    // name that closes an attribute with a quote, a download's name with a bare ampersand, and a
    // caller's name with terminal control bytes.
    const std::string log =
        "+ 22 Jun 10:00:00 OPUS <script>alert(1)</script> x calling\n"
        "= 22 Jun 10:01:00 OPUS UL-Z \"><svg/onload=alert(2)>.ZIP\n"
        "= 22 Jun 10:02:00 OPUS DL-Z a&b<i>.zip\n"
        "+ 22 Jun 10:30:00 OPUS <script>alert(1)</script> x off-line. Calls=3, Len=30\n"
        "+ 22 Jun 11:00:00 OPUS Eve \x1b]0;owned\x07 calling\n"
        "+ 22 Jun 11:30:00 OPUS Eve \x1b]0;owned\x07 off-line. Calls=1, Len=30\n"
        "+ 22 Jun 12:00:00 OPUS Ren\x82 'Q' calling\n"
        "+ 22 Jun 12:30:00 OPUS Ren\x82 'Q' off-line. Calls=1, Len=30\n";
    const test::ExportRun run = test::runInProcess(log, [](ReportSettings& settings) {
        settings.keepPathNames = true;
        // The title is shown in the head as well as in the heading, so it begins by closing the
        // title element.
        settings.reportTitle = "</title><script>alert(3)</script> & co";
    });
    const std::string& page = run.page;
    // The page has no script of its own, so the count is zero. Leaving the tag open in the search
    // also catches a script element with attributes.
    EXPECT_EQ(occurrences(page, "<script"), 0u);
    EXPECT_EQ(occurrences(page, "<svg"), 3u);  // the three charts, nothing from the log
    EXPECT_EQ(occurrences(page, "<i>"), 0u);
    // The charts' own titles carry an id, so this search for the bare tag passes them by.
    EXPECT_EQ(occurrences(page, "<title>"), 1u + 24u + 24u + 6u);  // the page's and the bars'
    EXPECT_NE(page.find("<th scope=\"row\">&lt;script&gt;alert(1)&lt;/script&gt; x</th>"),
              std::string::npos);
    EXPECT_NE(page.find("&quot;&gt;&lt;svg/onload=alert(2)&gt;.zip"), std::string::npos);
    EXPECT_NE(page.find("a&amp;b&lt;i&gt;.zip"), std::string::npos);
    // Each character is escaped once: a second pass would turn &lt; into &amp;lt; and miss this
    // text.
    EXPECT_NE(page.find("<h1>&lt;/title&gt;&lt;script&gt;alert(3)&lt;/script&gt; &amp; co</h1>"),
              std::string::npos);
    // Control bytes show as '?', as in the reports; code page 437 letters as UTF-8.
    EXPECT_NE(page.find(">Eve ?]0;owned?<"), std::string::npos);
    EXPECT_EQ(page.find('\x1b'), std::string::npos);
    EXPECT_EQ(page.find('\x07'), std::string::npos);
    EXPECT_NE(page.find(">Ren\xc3\xa9 &#39;Q&#39;<"), std::string::npos);
}

TEST(WebPage, NeedsNothingFromElsewhere) {
    const std::string page = test::exampleRun().page;
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the page begins with these lines.
    EXPECT_EQ(
        page.rfind("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n", 0),
        0u);
    // With default-src 'none' the browser fetches nothing, and style-src lets the page's inline
    // styles through. base-uri and form-action do not fall back to default-src, so they are named
    // themselves.
    EXPECT_NE(page.find("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src "
                        "'none'; style-src 'unsafe-inline'; base-uri 'none'; form-action "
                        "'none'\">"),
              std::string::npos);
    // The double slash catches addresses with or without a scheme. It also means that neither the
    // example's names nor the style sheet may contain one.
    for (const char* loads : {"<script", "<link", "<img", "<iframe", "<object", "<embed",
                              "src=", "url(", "@import", "//"})
        EXPECT_EQ(page.find(loads), std::string::npos) << loads;
    // Links lead only to the page's own sections.
    EXPECT_FALSE(std::regex_search(page, std::regex("href=\"[^#]")));
    // Makes sure there are links at all; without it the check above would pass on a page that has
    // none.
    EXPECT_GT(occurrences(page, "href=\"#"), 6u);
    for (const char* rule :
         {"@media (prefers-color-scheme:dark)", "@media print", "break-before:page",
          "@media (max-width:40rem)", "font-variant-numeric:tabular-nums", "overflow-x:auto"})
        EXPECT_NE(page.find(rule), std::string::npos) << rule;
    EXPECT_EQ(page.find('\r'), std::string::npos);
}

TEST(WebPage, ChartsAndTablesCarryTheirTextAlternatives) {
    const std::string page = test::exampleRun().page;
    // The back-references tie the label and both ids to the chart's own id, and [^<]+ demands some
    // text in title and description. A chart that misses any of this is not matched and lowers the
    // count.
    const std::regex chart(
        "<svg id=\"([a-z-]+)\" class=\"chart\" viewBox=\"[0-9. ]+\" role=\"img\" "
        "aria-labelledby=\"\\1-title \\1-desc\"><title id=\"\\1-title\">[^<]+</title>"
        "<desc id=\"\\1-desc\">[^<]+</desc>");
    EXPECT_EQ(std::distance(std::sregex_iterator(page.begin(), page.end(), chart),
                            std::sregex_iterator()),
              3);
    // The report's six tables and the three of the Top section.
    EXPECT_EQ(occurrences(page, "<table "), 9u);
    // As many captions as tables, which together with the count above stands for one each.
    EXPECT_EQ(occurrences(page, "<caption>"), 9u);
    EXPECT_EQ(occurrences(page, "<th>"), 0u);  // every header cell has its scope
    // The busiest hour is marked, the capacity line drawn where the percentages count from.
    EXPECT_NE(page.find("<rect class=\"bar busiest\""), std::string::npos);
    EXPECT_NE(page.find("<line class=\"reference\""), std::string::npos);
    EXPECT_NE(page.find(">hour capacity 350 min<"), std::string::npos);
    EXPECT_NE(page.find("07:00: 192 minutes"), std::string::npos);
}

TEST(WebPage, TheSummaryTellsTheChangesOnTheWeeksBefore) {
    const test::ExportRun run = test::exampleRun();
    HistoryPeriod current = *historyPeriod(run.model);
    // The earlier weeks below are written out as dates, so the test stops here if the run's period
    // is another one.
    ASSERT_EQ(current.first, "1987-06-22");  // run on 5 Jun 1988: last year's
    current.unit = "week";
    current.calendarFirst = current.first;
    current.calendarLast = current.last;
    // A copy, so the unit and every figure not set below equal this week's: the 18 callers give
    // the change of ±0 %.
    HistoryPeriod before = current;
    before.first = before.calendarFirst = "1987-06-15";
    before.last = before.calendarLast = "1987-06-21";
    // (63 - 60) / 60 is 5 %. From 0 new calls no percentage can be formed, so the tile says +4.
    // (1443 - 1500) / 1500 is -3.8 %, shown rounded as 4 with a minus sign.
    before.calls = 60;      // 63 now: 5 % more
    before.newCalls = 0;    // 4 now: by how many
    before.minutes = 1500;  // 1443 now: 3.8 % fewer
    // Utilisation is itself a percentage, so its change is given in points: 2 less before shows as
    // +2.00.
    before.utilisationPercent = *current.utilisationPercent - 2;
    HistoryPeriod fourBefore = before;  // 18 callers, as now
    fourBefore.first = fourBefore.calendarFirst = "1987-05-25";
    fourBefore.last = fourBefore.calendarLast = "1987-05-31";
    // Without callers four weeks ago there is nothing to compare with, so the Callers tile below
    // closes right after its line on the week before.
    fourBefore.callers.reset();  // an older entry
    const History history{{fourBefore, before, current}};
    const TrendFigures trends = computeTrendFigures(history, current, run.model.top);
    std::string page;
    TextWriter out;
    openMemoryWriter(out, page);
    out.dosLineEnds = false;
    writeWebPage(run.model, &history, trends, out);
    for (const char* tile : {
             "<dt>Calls</dt><dd>63</dd><dd class=\"change\">+5 % on the week before</dd><dd "
             "class=\"change\">+5 % on four weeks before</dd></div>",
             "<dt>New calls</dt><dd>4</dd><dd class=\"change\">+4 on the week before</dd>",
             "<dt>Callers</dt><dd>18</dd><dd class=\"change\">\u00b10 % on the week "
             "before</dd></div>",
             "<dt>Minutes of use</dt><dd>1443</dd><dd class=\"change\">\u22124 % on the week "
             "before",
             "<dd class=\"change\">+2.00 points on the week before</dd>",
             "<figcaption>Calls per week</figcaption>",
             "<span class=\"key busiest\"></span>this week</p>",
         })
        EXPECT_NE(page.find(tile), std::string::npos) << tile;
    EXPECT_EQ(occurrences(page, "<svg id=\"new-calls-trend\""), 1u);
    EXPECT_EQ(occurrences(run.page, "class=\"change\""), 0u);  // without a history
}

TEST(WebPage, FiguresOfFiveDigitsOrMoreAreGrouped) {
    // Only the digits before the decimal point count, not the sign: -1234 is five characters long
    // but stays ungrouped, and 12345.67 is grouped although 1234.56 is not.
    const struct {
        const char* number;
        const char* shown;
    } cases[] = {{"1234", "1234"},          {"12345", "12,345"},
                 {"-12345", "-12,345"},     {"1234.56", "1234.56"},
                 {"12345.67", "12,345.67"}, {"123456", "123,456"},
                 {"1234567", "1,234,567"},  {"0", "0"},
                 {"-1234", "-1234"}};
    for (const auto& c : cases) EXPECT_EQ(groupedDigits(c.number), c.shown) << c.number;
    EXPECT_EQ(numberText(2147483647), "2,147,483,647");
    EXPECT_EQ(decimalText(98765.4321, 2), "98,765.43");
}

}  // namespace
}  // namespace calsum
