#pragma once
// Whole runs in-process for the export tests: the program's phases, with the log read from
// memory and both reports, the JSON and the page written to memory.
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/phases.h"
#include "export/statistics_json.h"
#include "export/statistics_model.h"
#include "export/web_page.h"
#include "settings/config_file.h"
#include "support/test_support.h"
#include "text/format.h"

namespace calsum::test {

struct ExportRun {
    std::unique_ptr<Store> store;
    Console console = memoryConsole();
    WeekFigures figures;  // built again: the store stays as the input phase left it
    StatisticsModel model;
    std::string userReport;  // LF line ends, as the report's text reads
    std::string systemReport;
    std::string jsonText;
    nlohmann::ordered_json json;
    std::string page;
};

inline std::string withoutCarriageReturns(const std::string& text) {
    std::string plain;
    for (char c : text)
        if (c != '\r')
            plain += c;
    return plain;
}

// The clock of every run here: 1988-06-05 09:03:07 UTC.
inline void pinClock() {
    ::setenv("SOURCE_DATE_EPOCH", kPinnedEpoch, 1);
    ::setenv("TZ", "UTC", 1);
    ::tzset();
}

inline ExportRun runInProcess(const std::string& log,
                              const std::function<void(ReportSettings&)>& configure) {
    pinClock();
    ExportRun run;
    run.store = makeStore();
    Store& store = *run.store;
    store.settings.logFileName = "opus.log";
    store.settings.outputs[OutputKind::userReport].name = "user.rpt";
    store.settings.outputs[OutputKind::systemReport].name = "system.rpt";
    configure(store.settings);
    store.settings.outputs[OutputKind::json].name = "stats.json";
    store.settings.outputs[OutputKind::webPage].name = "stats.html";
    TextReader reader;
    openMemoryReader(reader, log);
    TextWriter user, system, json, page;
    openMemoryWriter(user, run.userReport);
    openMemoryWriter(system, run.systemReport);
    openMemoryWriter(json, run.jsonText);
    json.dosLineEnds = false;
    openMemoryWriter(page, run.page);
    page.dosLineEnds = false;
    TextWriter history;
    RunStreams streams{reader, {}, nullptr};
    streams.outputs[OutputKind::userReport] = &user;
    streams.outputs[OutputKind::systemReport] = &system;
    streams.outputs[OutputKind::json] = &json;
    streams.outputs[OutputKind::webPage] = &page;
    streams.outputs[OutputKind::history] = &history;
    const RunEnd end = runPhases(store, run.console, streams, [](OutputKind) { return RunEnd{}; });
    EXPECT_EQ(end, std::nullopt);
    flushConsole(run.console);
    run.userReport = withoutCarriageReturns(run.userReport);
    run.systemReport = withoutCarriageReturns(run.systemReport);
    run.json = nlohmann::ordered_json::parse(run.jsonText);
    run.figures = computeWeekFigures(store, readClock());
    run.model = buildStatisticsModel(store, run.figures);
    return run;
}

// The bundled example: its log with the settings of its configuration file.
inline ExportRun exampleRun() {
    const std::string examples = std::string(CALSUM_SOURCE_DIR) + "/examples/";
    return runInProcess(readFile(examples + "opus.log"), [&](ReportSettings& settings) {
        auto store = makeStore();
        Console console = memoryConsole();
        store->settings.configFileName = examples + "CALSUM.CFG";
        readConfigFile(*store, console);
        settings = store->settings;
    });
}

// A month of a busy board, made up the same way every time: a download before any caller
// is known, new and returning callers, logons without a logoff, custom welcomes, net
// charges, long calls, every protocol letter, uploads later downloaded, and names with
// code page 437 letters.
inline std::string generatedMonth() {
    uint32_t state = 20260601;
    auto below = [&state](uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % n);
    };
    const char* const first[] = {"Ann",  "Bob",  "Carla", "Dave", "Erin", "Frank",
                                 "Gina", "Hank", "Iris",  "Jon",  "Kate", "Ren\x82"};
    const char* const last[] = {"Brook", "Cole", "Diaz",      "Ellis", "Ford",  "Gale",
                                "Hart",  "Ives", "M\x81ller", "Nash",  "Olsen", "Price"};
    const char protocols[] = "SSTXXYZZZZKz";
    int32_t callsToDate[144] = {};
    for (int32_t& calls : callsToDate) calls = below(4) == 0 ? 0 : 1 + below(300);
    std::string log;
    auto line = [&log](char kind, int day, int minuteOfDay, const std::string& message) {
        log += formatText("%c %2d Jun %2d:%02d:%02d OPUS %s\n", kind, day, minuteOfDay / 60,
                          minuteOfDay % 60, (minuteOfDay * 7) % 60, message.c_str());
    };
    line('=', 1, 2, "DL-Z C:\\FILES\\EARLY.ZIP");
    for (int day = 1; day <= 30; ++day) {
        line('*', day, 180, "Event 1: nightly maintenance");
        line('+', day, 192, "Begin, v1.03b");
        int minute = 300 + below(90);
        while (minute < 23 * 60) {
            const int caller = below(144);
            const std::string name = std::string(first[caller % 12]) + " " + last[caller / 12];
            line('+', day, minute, name + " calling");
            if (below(12) == 0) {  // dropped before the logoff
                minute += 3 + below(30);
                continue;
            }
            if (below(5) == 0)
                line('+', day, minute + 1, "Custom welcome shown");
            if (below(8) == 0)
                line('+', day, minute + 1, "Matrix charge " + std::to_string(1 + below(40)));
            for (int transfers = below(5); transfers > 0; --transfers) {
                const char protocol = protocols[below(sizeof protocols - 1)];
                if (below(6) == 0)
                    line('=', day, minute + 2,
                         formatText("UL-%c UP%02d%02d.ZIP", protocol, day, below(6)));
                else
                    line('=', day, minute + 2,
                         formatText("DL-%c C:\\FILES\\F%03d.ARC", protocol, below(150)));
            }
            const int length = below(10) == 0 ? 70 + below(60) : 2 + below(45);
            const int end = std::min(minute + length, 24 * 60 - 1);
            ++callsToDate[caller];
            line('+', day, end,
                 formatText("%s off-line. Calls=%d, Len=%d, Today=%d", name.c_str(),
                            callsToDate[caller], length, length));
            minute = end + 1 + below(50);
        }
    }
    return log;
}

// The month with settings that make the carry, page breaks and both sorts show.
inline ExportRun monthRun() {
    return runInProcess(generatedMonth(), [](ReportSettings& settings) {
        settings.reportTitle = "Caf\x82 Board -- June";
        settings.callsPerHour = 25.0f;
        settings.hoursPerDay = 22.5f;
        settings.userSortKey = 6;
        settings.userSortDirection = -1;
        settings.fileSortKey = 2;
        settings.fileSortDirection = -1;
    });
}

}  // namespace calsum::test
