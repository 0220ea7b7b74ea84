/*
 * Draws the page's bar charts as SVG strings. Each public function turns its figures into a
 * BarChart, which is plain data, and drawChart writes that out. The grid must be filled before
 * anything is placed, since its last line sets the scale yOf uses for bars, bands and the
 * reference line. Later shapes are painted over earlier ones: bands, grid lines, bars with their
 * texts, reference, baseline. Texts enter the markup as they are, so whoever supplies labels,
 * tooltips, titles and descriptions must have escaped them.
 */
#include "export/web_charts.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "export/page_text.h"
#include "text/format.h"

namespace calsum {
namespace {

constexpr double kWidth = 640;
constexpr double kHeight = 300;
constexpr double kLeft = 64;
constexpr double kRight = 12;
constexpr double kTop = 28;
constexpr double kBottom = 40;
// The plot is 564 wide and 232 high; the margins hold the grid labels on the left, the notes above
// and the bar labels below.
constexpr double kPlotWidth = kWidth - kLeft - kRight;
constexpr double kPlotHeight = kHeight - kTop - kBottom;

// The fonts of the labels, in the chart's units: the page's, and a narrow screen's.
constexpr double kWideFont = 12;
constexpr double kNarrowFont = 20;

// A label's width at most: a glyph of these fonts is at most 0.62 of the size wide.
double labelWidth(std::size_t characters, double fontSize) {
    // Ten characters at size 20 come to 124 units. Callers pass a string's size in bytes, so a
    // multibyte character counts more than once.
    return static_cast<double>(characters) * 0.62 * fontSize;
}

// An empty label or note draws no text. inner is measured from the baseline on the same scale as
// value, not added to it.
struct Bar {
    std::string label;
    double value = 0;
    std::string tooltip;
    std::string barClass;    // added to "bar"
    std::string labelClass;  // added to "label", the text under the bar
    std::string note;        // a text above the bar
    std::string noteClass;
    std::optional<double> inner;  // a second figure, drawn as a narrower bar inside
};

struct GridLine {
    double value = 0;
    bool labelled = false;
};

struct Band {
    double from = 0;
    double to = 0;
    const char* cssClass = "";
};

struct BarChart {
    std::string id;
    std::string title;
    std::string description;
    std::vector<Bar> bars;
    std::vector<GridLine> grid;  // the last line is the top of the plot
    const char* gridSuffix = "";
    std::vector<Band> bands;
    std::optional<double> reference;  // a dashed line across the plot
    std::string referenceLabel;
};

std::string number(double value) {
    return formatText("%.1f", value);
}

// Gives 1 for an empty grid or a top of 0 or less, so that yOf has no division by 0.
double topOf(const BarChart& chart) {
    return chart.grid.empty() || chart.grid.back().value <= 0 ? 1 : chart.grid.back().value;
}

// SVG's y grows downwards: 0 lies at 260, the top value at 28 and half of it at 144. Clamping
// holds a value beyond the scale at the plot's edge.
double yOf(const BarChart& chart, double value) {
    const double top = topOf(chart);
    return kTop + kPlotHeight - std::clamp(value, 0.0, top) / top * kPlotHeight;
}

std::string withClass(const char* base, const std::string& extra) {
    return extra.empty() ? std::string(base) : std::string(base) + " " + extra;
}

// 1, 2 or 5 times a power of ten, at least value.
double niceCeiling(double value) {
    // Written as a negated comparison so that NaN is caught along with 0 and negative values, for
    // which log10 gives nothing usable.
    if (!(value > 0) || !std::isfinite(value))
        return 1;
    // For 132 the power is 100; 100 is too small, so 200 is returned. For 55 the steps 10, 20 and
    // 50 all fall short, and the last return gives 100.
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (double step : {1.0, 2.0, 5.0})
        if (step * power >= value)
            return step * power;
    return 10 * power;
}

// Four labelled lines a round step apart, the top one above highest.
std::vector<GridLine> roundGrid(double highest) {
    // The extra tenth keeps the top line clear of the highest bar: 480 gives 132, a step of 200
    // and a top of 800. The labels are printed without decimals and would repeat with a step below
    // 1, so 1 is the least; a highest of 0 gives lines from 0 to 4.
    const double step = std::max(1.0, niceCeiling(highest * 1.1 / 4));
    std::vector<GridLine> grid;
    for (int i = 0; i <= 4; ++i) grid.push_back({step * i, true});
    return grid;
}

std::string horizontalLine(const char* cssClass, double y) {
    return formatText("<line class=\"%s\" x1=\"%s\" x2=\"%s\" y1=\"%s\" y2=\"%s\"/>", cssClass,
                      number(kLeft).c_str(), number(kWidth - kRight).c_str(), number(y).c_str(),
                      number(y).c_str());
}

void drawGrid(std::string& svg, const BarChart& chart) {
    for (const Band& band : chart.bands) {
        // A rect is placed by its upper edge, so y comes from the band's upper value and the
        // height is the distance down to its lower one.
        const double y = yOf(chart, band.to);
        svg += formatText("<rect class=\"%s\" x=\"%s\" y=\"%s\" width=\"%s\" height=\"%s\"/>",
                          band.cssClass, number(kLeft).c_str(), number(y).c_str(),
                          number(kPlotWidth).c_str(), number(yOf(chart, band.from) - y).c_str());
    }
    for (const GridLine& line : chart.grid) {
        const double y = yOf(chart, line.value);
        svg += horizontalLine(line.labelled ? "grid" : "grid faint", y);
        if (line.labelled)
            svg += formatText(
                "<text class=\"axis\" x=\"%s\" y=\"%s\" text-anchor=\"end\" "
                "dominant-baseline=\"middle\">%s%s</text>",
                number(kLeft - 6).c_str(), number(y).c_str(),
                groupedDigits(formatText("%.0f", line.value)).c_str(), chart.gridSuffix);
    }
}

void drawBars(std::string& svg, const BarChart& chart) {
    // The plot is shared evenly: 24 bars get 23.5 units each, of which the bar fills 16.45,
    // centred in its slot. Counting at least one bar avoids a division by 0.
    const double slot =
        kPlotWidth / static_cast<double>(std::max<std::size_t>(chart.bars.size(), 1));
    const double width = slot * 0.7;
    for (std::size_t i = 0; i < chart.bars.size(); ++i) {
        const Bar& bar = chart.bars[i];
        const double x = kLeft + slot * static_cast<double>(i) + (slot - width) / 2;
        const double y = yOf(chart, bar.value);
        const std::string middle = number(x + width / 2);
        svg += formatText(
            "<rect class=\"%s\" x=\"%s\" y=\"%s\" width=\"%s\" height=\"%s\">"
            "<title>%s</title></rect>",
            withClass("bar", bar.barClass).c_str(), number(x).c_str(), number(y).c_str(),
            number(width).c_str(), number(kTop + kPlotHeight - y).c_str(), bar.tooltip.c_str());
        // Starting a quarter in and half as wide, it sits centred on the outer bar. It repeats the
        // tooltip because it covers part of that bar.
        if (bar.inner) {
            const double innerY = yOf(chart, *bar.inner);
            svg += formatText(
                "<rect class=\"inner-bar\" x=\"%s\" y=\"%s\" width=\"%s\" "
                "height=\"%s\"><title>%s</title></rect>",
                number(x + width / 4).c_str(), number(innerY).c_str(), number(width / 2).c_str(),
                number(kTop + kPlotHeight - innerY).c_str(), bar.tooltip.c_str());
        }
        // A label too wide to stand centred under the last bars ends at the chart's edge.
        const bool atEdge =
            x + width / 2 + labelWidth(bar.label.size(), kNarrowFont) / 2 > kWidth - 1;
        // With 24 bars the last centre is 616.25, and a label of ten characters, 124 wide in the
        // narrow screen's font, would reach 678.25; it is therefore anchored by its end at 639.
        // The larger font decides because one position serves both.
        if (!bar.label.empty())
            svg += formatText("<text class=\"%s\" x=\"%s\" y=\"%s\" text-anchor=\"%s\">%s</text>",
                              withClass("label", bar.labelClass).c_str(),
                              atEdge ? number(kWidth - 1).c_str() : middle.c_str(),
                              number(kHeight - kBottom + 20).c_str(), atEdge ? "end" : "middle",
                              bar.label.c_str());
        // The highest possible bar starts at y 28, so its note at 22 still stands inside the top
        // margin.
        if (!bar.note.empty())
            svg += formatText(
                "<text class=\"%s\" x=\"%s\" y=\"%s\" text-anchor=\"middle\">%s</text>",
                bar.noteClass.c_str(), middle.c_str(), number(y - 6).c_str(), bar.note.c_str());
    }
}

void drawReference(std::string& svg, const BarChart& chart) {
    if (!chart.reference)
        return;
    // A reference above the grid's top would be drawn at the top, so the caller's grid has to
    // cover it.
    const double y = yOf(chart, *chart.reference);
    svg += horizontalLine("reference", y);
    svg += formatText(
        "<text class=\"reference-label\" x=\"%s\" y=\"%s\" text-anchor=\"end\">"
        "%s</text>",
        number(kWidth - kRight).c_str(), number(y - 6).c_str(), chart.referenceLabel.c_str());
}

std::string drawChart(const BarChart& chart) {
    // The ids of title and desc are built from chart.id and named by aria-labelledby, so a page
    // may use each chart id only once.
    std::string svg = formatText(
        "<svg id=\"%s\" class=\"chart\" viewBox=\"0 0 %s %s\" role=\"img\" "
        "aria-labelledby=\"%s-title %s-desc\"><title id=\"%s-title\">%s</title>"
        "<desc id=\"%s-desc\">%s</desc>",
        chart.id.c_str(), number(kWidth).c_str(), number(kHeight).c_str(), chart.id.c_str(),
        chart.id.c_str(), chart.id.c_str(), chart.title.c_str(), chart.id.c_str(),
        chart.description.c_str());
    drawGrid(svg, chart);
    drawBars(svg, chart);
    drawReference(svg, chart);
    svg += horizontalLine("baseline", kTop + kPlotHeight) + "</svg>";
    return svg;
}

// Hours are labelled by their number; on a narrow screen only the even ones.
Bar hourBar(int32_t hour, double value, std::string tooltip) {
    Bar bar;
    bar.label = numberText(hour);
    bar.value = value;
    bar.tooltip = std::move(tooltip);
    if (hour % 2 == 1)
        bar.labelClass = "minor";
    return bar;
}

// Puts the figures of all hours into one text for the chart's description, such as "07:00 12 min;
// 08:00 30 min".
std::string hourList(const StatisticsModel& model, bool percent) {
    std::string list;
    for (std::size_t hour = 0; hour < model.hours.minutes.size(); ++hour) {
        if (hour > 0)
            list += "; ";
        list += hourText(static_cast<int32_t>(hour)) + " ";
        list += percent ? decimalText(static_cast<double>(model.hours.percent[hour]), 2) + " %"
                        : numberText(model.hours.minutes[hour]) + " min";
    }
    return list;
}

// The system report's graph fills a cell of each 5 % row the hour reaches, in three bands.
const char* bandOf(float percent) {
    // Tested from the top down, with each limit belonging to the higher band: 65 is high, 34.9 is
    // low. The zones in percentChart use the same 5, 35 and 65, so the two must change together.
    if (percent >= 65)
        return "band-high";
    if (percent >= 35)
        return "band-mid";
    if (percent >= 5)
        return "band-low";
    return "band-none";
}

}  // namespace

std::string minutesChart(const StatisticsModel& model) {
    const HourlyFigures& hours = model.hours;
    BarChart chart;
    chart.id = "minutes-chart";
    chart.title = "Minutes of use per hour of the day";
    const int32_t most = *std::max_element(hours.minutes.begin(), hours.minutes.end());
    // The capacity counts too, so that the reference line keeps its true height even when every
    // hour stays below it.
    chart.grid = roundGrid(std::max<double>(most, hours.capacity));
    for (int32_t hour = 0; hour < 24; ++hour) {
        const int32_t minutes = hours.minutes[static_cast<std::size_t>(hour)];
        Bar bar = hourBar(hour, minutes, hourText(hour) + ": " + numberText(minutes) + " minutes");
        if (hour == hours.busiestHour) {
            bar.barClass = "busiest";
            bar.note = "busiest";
            bar.noteClass = "note";
        }
        chart.bars.push_back(std::move(bar));
    }
    if (hours.capacity > 0) {
        chart.reference = hours.capacity;
        chart.referenceLabel = "hour capacity " + numberText(hours.capacity) + " min";
    }
    // busiestHour is used as an index here, so it must be an hour from 0 to 23 even for a period
    // without any minutes.
    chart.description = "Busiest hour " + hourText(hours.busiestHour) + " with " +
                        numberText(hours.minutes[static_cast<std::size_t>(hours.busiestHour)]) +
                        " minutes; hour capacity " + numberText(hours.capacity) + " minutes. " +
                        hourList(model, false) + ".";
    return drawChart(chart);
}

std::string percentChart(const StatisticsModel& model) {
    const HourlyFigures& hours = model.hours;
    BarChart chart;
    chart.id = "percent-chart";
    chart.title = "Utilisation per hour of the day, in percent of the hour capacity";
    chart.gridSuffix = "%";
    const float most = *std::max_element(hours.percent.begin(), hours.percent.end());
    // At least 100, otherwise the highest hour rounded up to a multiple of 5: 132 gives 135.
    const double top = std::max(100.0, std::ceil(static_cast<double>(most) / 5) * 5);
    // Up to 200 there is a line every 5 %, labelled at multiples of 25. Above that roundGrid's
    // five lines are used, so 250 gives 0 to 400 in hundreds. An infinite top is replaced by 100.
    if (top <= 200) {
        for (int value = 0; value <= static_cast<int>(top); value += 5)
            chart.grid.push_back({static_cast<double>(value), value % 25 == 0});
    } else {
        chart.grid = roundGrid(std::isfinite(top) ? top : 100);
    }
    // Needs the grid in place, because the high zone reaches up to its last line.
    chart.bands = {{5, 35, "zone-low"}, {35, 65, "zone-mid"}, {65, topOf(chart), "zone-high"}};
    for (int32_t hour = 0; hour < 24; ++hour) {
        const float percent = hours.percent[static_cast<std::size_t>(hour)];
        Bar bar =
            hourBar(hour, static_cast<double>(percent),
                    hourText(hour) + ": " + decimalText(static_cast<double>(percent), 2) + " %");
        bar.barClass = bandOf(percent);
        chart.bars.push_back(std::move(bar));
    }
    chart.description = "Bands as in the system report: 65 % and above, 35 to 64 %, 5 to 34 %. " +
                        hourList(model, true) + ".";
    return drawChart(chart);
}

std::string protocolChart(const StatisticsModel& model) {
    const ProtocolCounts& p = model.protocolTotals;
    // The order here is that of the bars and of the description.
    const std::pair<const char*, int32_t> protocols[] = {
        {"SEAlink", p.sealink}, {"Telink", p.telink}, {"Xmodem", p.xmodem},
        {"Ymodem", p.ymodem},   {"Zmodem", p.zmodem}, {"External", p.other}};
    BarChart chart;
    chart.id = "protocol-chart";
    chart.title = "Downloads and uploads by transfer protocol";
    int32_t most = 0;
    std::string description;
    for (const auto& [name, count] : protocols) {
        most = std::max(most, count);
        Bar bar;
        bar.label = name;
        bar.value = count;
        bar.tooltip = std::string(name) + ": " + numberText(count) + " transfers";
        bar.note = numberText(count);
        bar.noteClass = "value";
        chart.bars.push_back(std::move(bar));
        description +=
            (description.empty() ? "" : "; ") + std::string(name) + " " + numberText(count);
    }
    // Has to wait for the loop, which finds the highest count.
    chart.grid = roundGrid(most);
    chart.description = description + ".";
    return drawChart(chart);
}

namespace {

// Every how many bars a label of the given characters fits at a font size, two labels
// half a size apart, the last one perhaps moved to end at the chart's edge.
std::size_t labelStep(std::size_t bars, std::size_t characters, double fontSize) {
    const double count = static_cast<double>(std::max<std::size_t>(bars, 1));
    const double slot = kPlotWidth / count;
    const double width = labelWidth(characters, fontSize);
    // How far the last label is pushed left to end at 639. For 100 bars, ten characters and size
    // 12, the slot is 5.64 and the width 74.4, which makes 23.38.
    const double moved = std::max(0.0, kLeft + slot * (count - 0.5) + width / 2 - (kWidth - 1));
    // In that example (74.4 + 6 + 23.38) / 5.64 is 18.4, so every 19th bar can have a label. The
    // result is at least 1, as trendChart divides by it.
    return std::max<std::size_t>(
        1, static_cast<std::size_t>(std::ceil((width + fontSize / 2 + moved) / slot)));
}

}  // namespace

// Draws the bars in the order given and takes the last one as the newest. Without bars it still
// gives a chart, with a grid from 0 to 4.
std::string trendChart(const std::string& id, const std::string& title,
                       const std::string& description, const std::vector<TrendBar>& bars,
                       const char* suffix) {
    BarChart chart;
    chart.id = id;
    chart.title = title;
    chart.description = description;
    chart.gridSuffix = suffix;
    std::size_t longest = 0;
    for (const TrendBar& trend : bars) longest = std::max(longest, trend.label.size());
    // Labels count back from the newest bar, so this period's has one; those of the wide
    // step that the narrow one passes over are hidden on a narrow screen.
    const std::size_t wide = labelStep(bars.size(), longest, kWideFont);
    // Rounded up to a multiple of wide, so that each label a narrow screen keeps is one the wide
    // step has set. With 100 bars and ten characters, wide is 19 and the narrow font needs 33, so
    // narrow becomes 38.
    const std::size_t narrow =
        (labelStep(bars.size(), longest, kNarrowFont) + wide - 1) / wide * wide;
    double most = 0;
    for (std::size_t at = 0; at < bars.size(); ++at) {
        const TrendBar& trend = bars[at];
        // This is 0 for the newest bar, which therefore keeps its label whatever the steps are.
        const std::size_t back = bars.size() - 1 - at;
        Bar bar;
        if (back % wide == 0)
            bar.label = trend.label;
        if (back % narrow != 0)
            bar.labelClass = "minor";
        bar.tooltip = trend.tooltip;
        // A missing value gives a bar of no height that still holds its place in the row.
        bar.value = trend.value.value_or(0);
        bar.inner = trend.inner;
        if (trend.current) {
            bar.barClass = "current";
            // Adds to the class set above, so a current bar that the narrow step passes over stays
            // "minor".
            bar.labelClass = withClass("note", bar.labelClass);
        }
        // The inner figure may be the larger of the two, and the grid has to hold both.
        most = std::max({most, bar.value, trend.inner.value_or(0)});
        chart.bars.push_back(std::move(bar));
    }
    chart.grid = roundGrid(most);
    return drawChart(chart);
}

}  // namespace calsum
