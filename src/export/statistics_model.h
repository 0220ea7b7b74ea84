#pragma once
// One model of a run's results, from which the JSON and the web page are written: every
// figure as the reports print it, whether or not a report is written. Texts stay as the
// log and the settings give them (code page 437 bytes); each writer converts them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/store.h"
#include "figures/week_figures.h"
#include "history/top_lists.h"
#include "platform/clock.h"

namespace calsum {

struct ProtocolCounts {
    int32_t sealink = 0;
    int32_t telink = 0;
    int32_t xmodem = 0;
    int32_t ymodem = 0;
    int32_t zmodem = 0;
    int32_t other = 0;  // any other protocol letter ("external" in the totals)
};

// A row of the user report's caller table.
struct CallerFigures {
    std::string name;
    int32_t minutes = 0;
    int32_t calls = 0;
    int32_t callsToDate = 0;
    std::optional<float> averageMinutes;  // none without a call in the period
    int32_t downloads = 0;
    int32_t uploads = 0;
    int32_t customWelcomes = 0;
    int32_t netCharges = 0;
    std::vector<std::string> downloadedFiles;  // as the downloads section lists them
};

// A line of the user report's uploads section.
struct UploadFigures {
    std::string file;
    std::string caller;
};

// One caller's part of the downloads section, in the section's order.
struct DownloadBlock {
    std::optional<std::string> caller;  // none: file lines the section lists without heading
    int32_t downloadCount = 0;          // as the heading says it (0 without heading)
    std::vector<std::string> files;
};

// A row of the system report's download or upload table.
struct FileFigures {
    std::string name;
    int32_t transfers = 0;
    ProtocolCounts protocols;
    std::string lastCaller;  // the caller of the file's latest transfer
};

struct TotalsFigures {
    int32_t calls = 0;  // lowered as the user report lowers it
    int32_t newCalls = 0;
    int32_t minutes = 0;
    std::optional<float> averageCallMinutes;  // none when no call is counted
    int32_t netCharges = 0;
    int32_t downloads = 0;
    int32_t uploads = 0;
    int32_t incompleteLogons = 0;
    std::optional<float> utilisationPercent;
    double downloadsPerDay = 0.0;
    double uploadsPerDay = 0.0;
};

struct StatisticsModel {
    ClockReading produced;
    std::string title;  // empty: no title
    std::string logName;
    std::string firstDate;
    std::string lastDate;
    int32_t days = 0;
    LogDating dating;  // the dated call lines, for the period's years
    // The calendar period read: "week" or "month" and its first and last days as ISO
    // dates; all empty for any other period.
    std::string unit;
    std::string calendarFirst;
    std::string calendarLast;
    ReportSettings settings;
    bool stoppedEarly = false;  // a table filled before the end of the log
    TotalsFigures totals;
    HourlyFigures hours;  // after the carry, with percentages and the busiest hour
    ProtocolCounts protocolTotals;
    std::vector<CallerFigures> callers;        // in the user report's order
    std::vector<UploadFigures> uploads;        // in the uploads section's order
    std::vector<DownloadBlock> downloads;      // in the downloads section's order
    std::vector<FileFigures> downloadedFiles;  // in the system report's order
    std::vector<FileFigures> uploadedFiles;
    TopLists top;
};

StatisticsModel buildStatisticsModel(const Store& store, const WeekFigures& figures);

// "2026-12-23T22:06:53+00:00": the reading with its offset from UTC.
std::string rfc3339Time(const ClockReading& reading);

}  // namespace calsum
