/*
 * Feeds short logs through the reader into a store, works out the week's figures, builds the
 * statistics model from both and writes it as JSON. Some tests parse the JSON back and compare
 * values; others look at the raw text, because parsing would undo the escaping they check.
 * Settings are changed after the input and before the figures are computed, since the figures
 * depend on them. Two tests keep the figures in hand and pass the same ones to several writers.
 */
#include "export/statistics_json.h"

#include <gtest/gtest.h>

#include <string>

#include "export/export_runs.h"
#include "log/input_phase.h"
#include "reports/system_report.h"
#include "reports/user_report.h"

namespace calsum {
namespace {

using Json = nlohmann::ordered_json;

std::string callLine(const std::string& time, const std::string& message) {
    return "+ 22 Jun " + time + " OPUS " + message + "\n";
}

// The log lines name no year, so the clock is pinned before anything is read, and resetForInput
// comes before readLog fills the store.
std::unique_ptr<Store> storeAfterInput(const std::string& log) {
    test::pinClock();
    auto store = test::makeStore();
    TextReader reader;
    openMemoryReader(reader, log);
    resetForInput(*store);
    Console console = memoryConsole();
    readLog(*store, console, reader);
    return store;
}

StatisticsModel modelOf(const Store& store) {
    return buildStatisticsModel(store, computeWeekFigures(store, readClock()));
}

// Text that is not JSON makes Json::parse throw, which fails the calling test. Line ends are set
// to a bare newline, so a carriage return found here can only be a mistake of the writer.
Json jsonOf(const StatisticsModel& model) {
    std::string text;
    TextWriter out;
    openMemoryWriter(out, text);
    out.dosLineEnds = false;
    writeStatisticsJson(model, out);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    return Json::parse(text);
}

TEST(StatisticsJson, NamesKeepEveryByteAsUtf8WithControlBytesEscaped) {
    // In code page 437 byte 0x82 is é and 0xe1 is ß. The literal is split after \xe1 because the E
    // of ETA is a hex digit and would be taken into the escape.
    const std::string log = callLine("10:00:00", "Ren\x82 \x1b[31mRed calling") +
                            "= 22 Jun 10:05:00 OPUS UL-Z \xe1"
                            "ETA.ZIP\n" +
                            callLine("10:30:00", "Ren\x82 \x1b[31mRed off-line. Calls=3, Len=30");
    auto store = storeAfterInput(log);
    store->settings.reportTitle = "Caf\x82 \x16\x01\x0f";
    std::string text;
    TextWriter out;
    openMemoryWriter(out, text);
    out.dosLineEnds = false;
    writeStatisticsJson(modelOf(*store), out);
    EXPECT_NE(text.find("\"name\": \"Ren\xc3\xa9 \\u001b[31mRed\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"file\": \"\xc3\x9f"
                        "eta.zip\""),
              std::string::npos);
    EXPECT_NE(text.find("\"title\": \"Caf\xc3\xa9 \\u0016\\u0001\\u000f\""), std::string::npos);
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    EXPECT_EQ(text.substr(0, 4), "{\n  ");
    EXPECT_EQ(text.back(), '\n');
}

TEST(StatisticsJson, FiguresThatAreNotFiniteAreNull) {
    auto store = storeAfterInput(callLine("10:00:00", "Ann Lee calling") +
                                 callLine("10:30:00", "Ann Lee off-line. Calls=3, Len=30"));
    store->settings.callsPerHour = std::numeric_limits<float>::infinity();
    store->settings.hoursPerDay = 0.0f;  // no hours times endless calls: no number at all
    std::string text;
    TextWriter out;
    openMemoryWriter(out, text);
    writeStatisticsJson(modelOf(*store), out);
    // Being const, json cannot add a missing key as null when it is indexed, so is_null() below
    // does not pass merely because a key was not written.
    const Json json = Json::parse(text);
    EXPECT_TRUE(json["settings"]["callsPerHour"].is_null());
    EXPECT_EQ(json["settings"]["hoursPerDay"], 0.0);
    EXPECT_TRUE(json["totals"]["callsPossiblePerHour"].is_null());
    EXPECT_TRUE(json["totals"]["utilisationPercent"].is_null());
    // Len=30 over one logon gives 30.0; dividing by the line's own Calls=3 would give 10. The null
    // figures leave their finite neighbours alone.
    EXPECT_EQ(json["totals"]["averageCallMinutes"], 30.0);
    for (const char* word : {"nan", "NaN", "inf", "Infinity"})
        EXPECT_EQ(text.find(word), std::string::npos) << word;
}

TEST(StatisticsJson, WithoutACallThereIsNoAverage) {
    // Minutes before the first logon go to the unnamed slot 0, which takes the only call
    // off the call total.
    auto store = storeAfterInput(callLine("09:00:00", "Nobody Yet off-line. Calls=9, Len=5") +
                                 callLine("10:00:00", "Ann Lee calling"));
    // Ann Lee's logon is the one call counted, and slot 0 takes it off again: 1 - 1 = 0, so the 5
    // minutes have nothing to be divided by.
    const Json json = jsonOf(modelOf(*store));
    EXPECT_EQ(json["totals"]["calls"], 0);
    EXPECT_EQ(json["totals"]["incompleteLogons"], 2);
    EXPECT_TRUE(json["totals"]["averageCallMinutes"].is_null());
    EXPECT_TRUE(json["totals"]["utilisationPercent"].is_null());
    EXPECT_EQ(json["callers"], Json::array());
}

TEST(StatisticsJson, ProducedIsLocalTimeWithItsOffset) {
    ClockReading reading;
    reading.yearsSince1900 = 126;
    reading.month = 12;
    reading.day = 23;
    reading.hour = 22;
    reading.minute = 6;
    reading.second = 53;
    // The offset is only appended, never applied: the local time is the same in each case. The
    // last one checks that hours and minutes are split without the sign: -34200 seconds is -09:30,
    // where rounding down would give -10 hours and 30 minutes.
    const std::pair<int, const char*> cases[] = {
        {0, "2026-12-23T22:06:53+00:00"},
        {5 * 3600 + 1800, "2026-12-23T22:06:53+05:30"},
        {-5 * 3600, "2026-12-23T22:06:53-05:00"},
        {-(9 * 3600 + 30 * 60), "2026-12-23T22:06:53-09:30"}};
    for (const auto& [offset, expected] : cases) {
        reading.utcOffsetSeconds = offset;
        EXPECT_EQ(rfc3339Time(reading), expected);
    }
}

TEST(WeekFigures, TheFiguresAndEveryWriterLeaveTheStoreAsItIs) {
    auto store = storeAfterInput(test::generatedMonth());
    store->settings.userSortKey = 5;
    store->settings.fileSortKey = 2;
    store->settings.callsPerHour = 25.0f;
    // The addresses are listed in table order, so sorting a table in place would change the text
    // even if no entry's contents did.
    auto snapshot = [](const Store& s) {
        std::string text;
        for (const auto& user : s.userTable)
            text += formatText("%p %s %d|", static_cast<const void*>(user.get()),
                               user->name.c_str(), user->callsThisReport);
        for (const auto& file : s.transferTable)
            text += formatText("%p|", static_cast<const void*>(file.get()));
        for (int32_t minutes : s.hourly.minutesPerHour) text += formatText("%d ", minutes);
        return text + formatText("%d", s.totals.totalCalls);
    };
    const std::string before = snapshot(*store);
    const WeekFigures figures = computeWeekFigures(*store, readClock());
    std::string text;
    TextWriter out;
    openMemoryWriter(out, text);
    Console console = memoryConsole();
    writeUserReport(*store, figures, console, out);
    writeSystemReport(*store, figures, console, out);
    writeStatisticsJson(buildStatisticsModel(*store, figures), out);
    EXPECT_EQ(snapshot(*store), before);
    // Without this the unchanged snapshot would say little about the hours: it shows that this log
    // does make the computed hours differ from the stored ones.
    EXPECT_NE(figures.hours.minutes, store->hourly.minutesPerHour);  // the carry happened there
}

TEST(StatisticsModel, FiguresAreTheUserReportsWhetherOrNotItIsWritten) {
    // Minutes before the first logon: the user report takes that call off the total.
    const std::string log = callLine("09:00:00", "Nobody Yet off-line. Calls=9, Len=5") +
                            callLine("10:00:00", "Ann Lee calling") +
                            callLine("10:30:00", "Ann Lee off-line. Calls=3, Len=30") +
                            callLine("11:00:00", "Bob Ray calling") +
                            callLine("11:20:00", "Bob Ray off-line. Calls=1, Len=20");
    auto store = storeAfterInput(log);
    // Has to be set before computeWeekFigures, which settles the system report's call count by it.
    store->settings.outputs[OutputKind::userReport].off = true;
    const WeekFigures figures = computeWeekFigures(*store, readClock());
    const Json json = jsonOf(buildStatisticsModel(*store, figures));
    std::string report;
    TextWriter writer;
    openMemoryWriter(writer, report);
    Console console = memoryConsole();
    writeSystemReport(*store, figures, console, writer);  // no user report in this run
    // Two logons give 2 here; the blank after the digit keeps a number such as 20 from matching.
    EXPECT_NE(report.find("Total number of calls:     2 "), std::string::npos);
    EXPECT_EQ(json["totals"]["calls"], 1);
    // One call is left after slot 0's deduction, but all minutes count: (5 + 30 + 20) / 1 = 55.0.
    EXPECT_EQ(json["totals"]["averageCallMinutes"], 55.0);
}

}  // namespace
}  // namespace calsum
