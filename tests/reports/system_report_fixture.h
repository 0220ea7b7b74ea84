#pragma once
// Shared by the system report tests: runs the writer on a hand-built store with the clock
// pinned, and spells out the fixed texts the expected reports are assembled from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/open_text_file.h"
#include "reports/system_report.h"
#include "support/test_support.h"

namespace calsum::test {

struct SystemReportOutput {
    std::string bytes;    // the report file as stored
    std::string console;  // the progress marks
    WeekFigures figures;  // what the report was written from
};

// 5 June 1988 09:03:07 UTC, so the head reads "6/5/88  at  09:03:07".
inline void pinClock() {
    ::setenv("SOURCE_DATE_EPOCH", kPinnedEpoch, 1);
    ::setenv("TZ", "UTC", 1);
    ::tzset();
}

// The system report alone: the call total is the one the store holds.
inline SystemReportOutput writeReport(Store& store) {
    pinClock();
    TempDir dir;
    TextWriter report;
    EXPECT_TRUE(createTextFile(report, dir.file("system.rpt")));
    store.settings.outputs[OutputKind::userReport].off = true;
    Console console = memoryConsole();
    WeekFigures figures = computeWeekFigures(store, readClock());
    // The rows in slot order, as each test lays them out; the sort has tests of its own.
    for (std::size_t slot = 0; slot < figures.fileOrder.size(); ++slot)
        figures.fileOrder[slot] = slot;
    writeSystemReport(store, figures, console, report);
    EXPECT_TRUE(closeTextFile(report));
    flushConsole(console);
    return {readFile(dir.file("system.rpt")), console.consoleText, std::move(figures)};
}

inline TransferRecord& putFile(Store& store, int32_t slot, char kind, const std::string& name,
                               int32_t count) {
    TransferRecord& file = transferAt(store, slot);
    file.kind = kind;
    file.fileName = name;
    file.transferCount = count;
    if (slot > store.highestTransfer)
        store.highestTransfer = slot;
    return file;
}

// The part of a report from the first occurrence of `start` up to (not including) `end`,
// or to the end of the report when `end` is empty. Both are given in "\n" form.
inline std::string section(const std::string& bytes, const std::string& start,
                           const std::string& end = "") {
    std::size_t from = bytes.find(crlf(start));
    EXPECT_NE(from, std::string::npos) << "missing: " << start;
    if (from == std::string::npos)
        return {};
    if (end.empty())
        return bytes.substr(from);
    std::size_t to = bytes.find(crlf(end), from + 1);
    EXPECT_NE(to, std::string::npos) << "missing: " << end;
    return bytes.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// A graph row: its label and border, a cell per hour (filled for the hours listed), and the
// closing border.
inline std::string graphRow(const std::string& label, std::initializer_list<int> filled, char bar,
                            char border = ':') {
    std::string row = label + border;
    for (int hour = 0; hour < 24; ++hour) {
        bool isFilled = false;
        for (int f : filled) isFilled = isFilled || f == hour;
        row += isFilled ? std::string{' ', bar, ' '} : std::string("   ");
    }
    return row + border;
}

inline std::string repeated(char c, int count) {
    return std::string(static_cast<std::size_t>(count), c);
}

inline constexpr const char* kDescription =
    "CalSum -- Generates statistical reports on Opus log files\n";
// The description and version banner lines, then the two empty lines before the title.
inline constexpr const char* kBanners =
    "CalSum -- Generates statistical reports on Opus log files\nVersion 1.0.0\n\n\n";
inline constexpr const char* kProducedOn =
    "                     Produced on  6/5/88  at  09:03:07\n\n";
inline constexpr const char* kPercentTitle =
    "\n                        Percentage of use per hour\n\n";
inline constexpr const char* kPercentLabels =
    "      0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19 20 21 22 23\n";
inline constexpr const char* kMinutesTitle =
    "                           Number of Minutes called per Hour\nMinutes\n";
inline constexpr const char* kMinutesLabels =
    "       0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19 20 21 22 23\n\n";
inline constexpr const char* kDownloadHead =
    "\n\n                         File Download Report\n"
    "          File Name                 # DL's    S     T     X     Y     Z   Other\n";
inline constexpr const char* kUploadHead =
    "\n                             Uploaded Files\n"
    "          File Name                 # UL's    S     T     X     Y     Z   Other\n";
inline constexpr const char* kTotalsTitle = "\n\n                     Transfer methods total\n";
// Off a terminal, without the 0x16 a terminal gets.
inline constexpr const char* kAllMarks = ". . . . . . . . . . . . . . . . . . . .  \n";

// The six totals lines for the given counts.
inline std::string totalsLines(const std::string& s, const std::string& t, const std::string& x,
                               const std::string& y, const std::string& z,
                               const std::string& external) {
    return "                  SEAlink  download/upload: " + s + "\n" +
           "                  Telink   download/upload: " + t + "\n" +
           "                  Xmodem   download/upload: " + x + "\n" +
           "                  Ymodem   download/upload: " + y + "\n" +
           "                  Zmodem   download/upload: " + z + "\n" +
           "                  External download/upload: " + external + "\n";
}

}  // namespace calsum::test
