// The history's document read into its model of periods and written back.
#include "history/history_json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace calsum {
namespace {

// An entry with what the outputs need; extra goes into "period", more at the entry's end.
std::string entryWith(const std::string& extra, const std::string& more = "",
                      const std::string& first = "2026-06-22", const std::string& calls = "40") {
    // Both extra and more are pasted in directly behind a finished value, so a non-empty one has
    // to bring its own leading comma. The calls are passed as text so that a test can give
    // spellings no integer would print, such as 40.0. The last day is fixed at 2026-06-28, so a
    // later first day makes a period that ends before it begins.
    return R"({"period": {"first": ")" + first + R"(", "last": "2026-06-28", "days": 7)" + extra +
           R"(}, "stoppedEarly": false, "totals": {"calls": )" + calls +
           R"(, "newCalls": 3, "minutes": 410, "utilisationPercent": null, "downloads": 12,)"
           R"( "uploads": 2})" +
           more + "}";
}

// Several entries are passed joined by commas; an empty string gives a valid history without
// periods.
std::string historyOf(const std::string& entries) {
    return R"({"schema": "calsum-history", "version": 1, "periods": [)" + entries + "]}";
}

// Every history written in these tests also has its size checked: historySize must foretell the
// exact number of bytes. The comparison is made with bare newlines as line ends.
std::string written(const History& history) {
    std::string bytes;
    TextWriter out;
    openMemoryWriter(out, bytes);
    out.dosLineEnds = false;
    writeHistory(history, out);
    EXPECT_EQ(historySize(history), bytes.size());
    return bytes;
}

TEST(HistoryJson, TheUnitItsDaysAndTheCallersAreReadWhenTheEntryHasThem) {
    History history;
    // readHistory answers with the reason for a refusal, so nullopt means that the document was
    // accepted.
    ASSERT_EQ(readHistory(historyOf(entryWith(R"(, "unit": "week", "calendarFirst": )"
                                              R"("2026-06-22", "calendarLast": "2026-06-28")",
                                              R"(, "callersListed": 17)")),
                          history),
              std::nullopt);
    ASSERT_EQ(history.periods.size(), 1u);
    const HistoryPeriod& period = history.periods[0];
    EXPECT_EQ(period.unit, "week");
    EXPECT_EQ(period.calendarFirst, "2026-06-22");
    EXPECT_EQ(period.calendarLast, "2026-06-28");
    EXPECT_EQ(period.callers, 17.0);
    EXPECT_EQ(period.calls, 40.0);
    // A null in the document becomes an empty optional, not 0.
    EXPECT_EQ(period.utilisationPercent, std::nullopt);

    // An older entry has none of them.
    ASSERT_EQ(readHistory(historyOf(entryWith("")), history), std::nullopt);
    // The same History object is read into again, so these lines also show that nothing of the
    // first document is left behind.
    EXPECT_EQ(history.periods[0].unit, "");
    EXPECT_EQ(history.periods[0].calendarFirst, "");
    EXPECT_EQ(history.periods[0].calendarLast, "");
    EXPECT_EQ(history.periods[0].callers, std::nullopt);
}

TEST(HistoryJson, OtherEntriesAndKeysAreWrittenBackAsReadAndThisRunsEntryInTheLayout) {
    // Keys CalSum does not know at the top level and in an entry, numbers it does not read
    // beyond any it writes, an escape, and a layout of someone else's.
    const std::string later =
        R"({"period":{"first":"2026-06-29","last":"2026-07-05","days":7},"stoppedEarly":false,)"
        R"("totals":{"calls":1,"newCalls":0,"minutes":10,"utilisationPercent":0.5,)"
        R"("downloads":0,"uploads":0},"big":18446744073709551616,"deep":{"a":[1,2.50,1e308]}})";
    // The tabs and the blank before the colon are there to be kept. Its calls are 2 to the power
    // of 53, the largest count that readHistory takes.
    const std::string earlier =
        "{\n\t\"period\" : {\"first\": \"2026-06-22\", \"last\": "
        "\"2026-06-28\", \"days\": 7},\n\t\"stoppedEarly\": true,\n\t"
        "\"totals\": {\"calls\": 9007199254740992, \"newCalls\": 0, "
        "\"minutes\": 0, \"utilisationPercent\": 12, \"downloads\": 0, "
        "\"uploads\": 0}\n}";
    // The later period stands first in the document, and the unknown keys enclose the known ones,
    // so both the sorting and the place of foreign keys can be seen in the result.
    const std::string document =
        "{\"x-note\" :\n \"kept \\u00e9\", \"schema\":\"calsum-history\","
        "\"version\":1,\"periods\":[ " +
        later + ",\n   " + earlier + "\n ]  ,\"zz\":[1, 2]}";
    History history;
    ASSERT_EQ(readHistory(document, history), std::nullopt);
    ASSERT_EQ(history.periods.size(), 2u);
    // The periods are in date order after reading: the entry written second is now first.
    EXPECT_EQ(history.periods[0].calls, 9007199254740992.0);
    EXPECT_EQ(history.periods[1].utilisationPercent, 0.5);

    std::optional<HistoryPeriod> thisRun = readHistoryEntry(
        R"({"period":{"first":"2026-07-06","last":"2026-07-12","days":7},"stoppedEarly":false,)"
        R"("totals":{"calls":2,"newCalls":1,"minutes":20,"utilisationPercent":null,)"
        R"("downloads":0,"uploads":0}})");
    ASSERT_TRUE(thisRun.has_value());
    // Its date is after both others, so it becomes the last entry. The optional's value is moved
    // from and not used again.
    addPeriod(history, std::move(*thisRun));

    // The entries that were read keep their own bytes, tabs and compact spelling included, and
    // only get a new indent and comma. The known top-level keys are laid out afresh. An unknown
    // key keeps its text from the name to the end of the value, which is why " :\n " survives
    // after x-note. The entry of this run was read from compact text too but comes out fully
    // indented, because it was added with addPeriod and not read as part of the history.
    const std::string expected =
        "{\n"
        "  \"x-note\" :\n \"kept \\u00e9\",\n"
        "  \"schema\": \"calsum-history\",\n"
        "  \"version\": 1,\n"
        "  \"periods\": [\n"
        "    " +
        earlier + ",\n    " + later +
        ",\n"
        "    {\n"
        "      \"period\": {\n"
        "        \"first\": \"2026-07-06\",\n"
        "        \"last\": \"2026-07-12\",\n"
        "        \"days\": 7\n"
        "      },\n"
        "      \"stoppedEarly\": false,\n"
        "      \"totals\": {\n"
        "        \"calls\": 2,\n"
        "        \"newCalls\": 1,\n"
        "        \"minutes\": 20,\n"
        "        \"utilisationPercent\": null,\n"
        "        \"downloads\": 0,\n"
        "        \"uploads\": 0\n"
        "      }\n"
        "    }\n"
        "  ],\n"
        "  \"zz\":[1, 2]\n"
        "}\n";
    const std::string once = written(history);
    EXPECT_EQ(once, expected);
    // What a run writes, the next reads and writes back unchanged.
    History again;
    // Reading back and writing again has to change nothing, or a history would drift a little with
    // every run.
    ASSERT_EQ(readHistory(once, again), std::nullopt);
    EXPECT_EQ(written(again), expected);
}

TEST(HistoryJson, FiveThousandPeriodsComeBackByteForByteInDateOrder) {
    std::vector<std::string> entries;
    // A year is taken as 12 months of 28 days, 336 in all, so every date exists and the dates rise
    // with the index. The last one, 4999, gives year 2000 + 14, month 1 + 178 % 12 = 11 and day 1
    // + 15: 2014-11-16.
    for (int at = 0; at < 5000; ++at) {
        // Days from 2000-01-01 on, every one a period; three layouts by turns.
        const int year = 2000 + at / 336, month = 1 + at / 28 % 12, day = 1 + at % 28;
        char first[32];
        std::snprintf(first, sizeof first, "%04d-%02d-%02d", year, month, day);
        std::string entry = R"({"period": {"first": ")" + std::string(first) + R"(", "last": ")" +
                            first + R"(", "days": 1}, "stoppedEarly": false, "totals": {)" +
                            R"("calls": )" + std::to_string(at) +
                            R"(, "newCalls": 0, "minutes": 1, "utilisationPercent": 0.25,)"
                            R"( "downloads": 0, "uploads": 0})";
        // An unknown key with a number too long for any built-in integer, which must come back
        // digit for digit. The entry's closing brace is added only after this, so the key falls
        // inside it.
        if (at % 3 == 1)
            entry += R"(, "id": 123456789012345678901234567890)";
        // No string in the entry contains a blank, so only the space between the tokens changes
        // and the entry stays valid JSON.
        if (at % 3 == 2)
            std::replace(entry.begin(), entry.end(), ' ', '\n');
        entries.push_back(entry + "}");
    }
    std::vector<std::string> shuffled = entries;
    // The fixed seed gives the same order on each run, so a failure can be repeated.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(5000));
    std::string all;
    for (const std::string& entry : shuffled) all += (all.empty() ? "" : ",") + entry;
    History history;
    ASSERT_EQ(readHistory(historyOf(all), history), std::nullopt);
    std::string expected =
        "{\n  \"schema\": \"calsum-history\",\n  \"version\": 1,\n  \"periods\": [";
    // The expected text is built from the unshuffled list, which is in date order. It ends in '['
    // only before the first entry, since every entry ends in a brace; this picks the separator
    // without a comma.
    for (const std::string& entry : entries)
        expected += (expected.back() == '[' ? "\n    " : ",\n    ") + entry;
    EXPECT_EQ(written(history), expected + "\n  ]\n}\n");
}

// Gives arrays inside one another, the innermost empty: nested(2) is [[]].
std::string nested(int levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

TEST(HistoryJson, WhatCalSumWouldNotWriteIsRefusedWithItsReason) {
    const std::string notOurs = "it is not a CalSum history";
    const std::string twice = "it has a key twice";
    // Far beyond the limit of 64 levels. A reader that called itself once for each level without a
    // limit could run out of stack here before it came to refuse the document.
    const std::string deepObject = [] {
        std::string text;
        for (int level = 0; level < 60000; ++level) text += "{\"k\":";
        return text + "1" + std::string(60000, '}');
    }();
    struct Case {
        std::string document;
        // Without a value the document must be accepted; otherwise the reason has to match word
        // for word.
        std::optional<std::string> reason;
    };
    const std::vector<Case> cases = {
        // The nesting: an entry's unknown key three levels down, up to 64 levels in all.
        {historyOf(entryWith("", R"(, "x": )" + nested(61))), std::nullopt},
        {historyOf(entryWith("", R"(, "x": )" + nested(62))), notOurs},
        {historyOf(entryWith("", R"(, "x": )" + deepObject)), notOurs},
        // A key twice, anywhere, also when spelt otherwise.
        {R"({"schema": "calsum-history", "version": 1, "periods": [], "periods": []})", twice},
        {historyOf(entryWith("", R"(, "x": {"a": 1, "b": [{"c": 1, "c": 1}]})")), twice},
        {historyOf(entryWith("", R"(, "\u0061": 1, "a": 2)")), twice},
        {historyOf(entryWith(R"(, "days": 7)")), twice},
        // The numbers it reads, in its range only.
        {historyOf(entryWith("", "", "2026-06-22", "9007199254740992")), std::nullopt},
        {historyOf(entryWith("", "", "2026-06-22", "9007199254740993")), notOurs},
        {historyOf(entryWith("", "", "2026-06-22", "-1")), notOurs},
        {historyOf(entryWith("", "", "2026-06-22", "40.0")), notOurs},
        {historyOf(entryWith("", "", "2026-06-22", "1e308")), notOurs},
        {historyOf(R"({"period": {"first": "2026-06-22", "last": "2026-06-28", "days": 7.5},)"
                   R"( "stoppedEarly": false, "totals": {"calls": 1, "newCalls": 0, "minutes": 0,)"
                   R"( "utilisationPercent": -0.5, "downloads": 0, "uploads": 0}})"),
         notOurs},
        {historyOf(R"({"period": {"first": "2026-06-22", "last": "2026-06-28", "days": 7},)"
                   R"( "stoppedEarly": false, "totals": {"calls": 1, "newCalls": 0, "minutes": 0,)"
                   R"( "utilisationPercent": 1e300, "downloads": 0, "uploads": 0}})"),
         notOurs},
        // Dates that are no real day, or of a year no log period has; a leap day is one.
        {historyOf(entryWith("", "", "2024-02-29")), std::nullopt},
        {historyOf(entryWith("", "", "2026-02-29")), notOurs},
        {historyOf(entryWith("", "", "0000-01-01")), notOurs},
        {historyOf(entryWith("", "", "2026-04-31")), notOurs},
        // Periods that end before they begin, entries and documents of another shape.
        {historyOf(entryWith("", "", "2026-06-29")), notOurs},
        {historyOf(entryWith("") + ", 7"), notOurs},
        {R"({"schema": "calsum-history", "version": 1, "periods": {}})", notOurs},
        {R"({"schema": "calsum-history", "version": 1})", notOurs},
        {R"([{"schema": "calsum-history", "version": 1, "periods": []}])", notOurs},
        {R"({"schema": "calsum-history", "version": 1.0, "periods": []})", notOurs},
        {R"({"schema": "calsum-history", "version": -1, "periods": []})", notOurs},
        {R"({"version": 2, "periods": {}, "schema": "calsum-history"})",
         "it is version 2 of the history, not 1"},
        {historyOf(entryWith("") + ", " + entryWith("")), "it has two entries for one period"},
        {historyOf("") + " x", "it is not JSON"},
        {"nonsense", "it is not JSON"},
    };
    for (const Case& c : cases) {
        History history;
        // Starts with one period in place, so that the check for an empty history below shows that
        // a refusal clears what was there before.
        history.periods.resize(1);
        // Only the beginning is printed on a failure, as the deeply nested document is more than
        // 360000 characters long.
        EXPECT_EQ(readHistory(c.document, history), c.reason) << c.document.substr(0, 300);
        if (c.reason) {
            EXPECT_TRUE(history.periods.empty());
        }
    }
}

TEST(HistoryJson, AUnitOrCallersThatCalSumWouldNotWriteMakeTheHistoryDamaged) {
    // The first text of a pair goes into the period, the second to the end of the entry. The unit
    // and both calendar dates belong together: a unit alone or dates alone are refused. The others
    // fail on a single point each, such as a unit other than those known, 29 February in 2027,
    // which is no leap year, or a number of callers that is a string or not whole.
    for (
        const auto& [extra, more] : std::initializer_list<std::pair<const char*, const char*>>{
            {R"(, "unit": "fortnight", "calendarFirst": "2026-06-22", "calendarLast": "2026-07-05")",
             ""},
            {R"(, "unit": "week")", ""},
            {R"(, "calendarFirst": "2026-06-22", "calendarLast": "2026-06-28")", ""},
            {R"(, "unit": "week", "calendarFirst": "2026-06-22", "calendarLast": "28 Jun")", ""},
            {R"(, "unit": "month", "calendarFirst": "2027-02-01", "calendarLast": "2027-02-29")",
             ""},
            {R"(, "unit": 7, "calendarFirst": "2026-06-22", "calendarLast": "2026-06-28")", ""},
            {"", R"(, "callersListed": "17")"},
            {"", R"(, "callersListed": 1.5)"},
        }) {
        History history;
        EXPECT_EQ(readHistory(historyOf(entryWith(extra, more)), history),
                  "it is not a CalSum history")
            << extra << more;
        EXPECT_TRUE(history.periods.empty());
    }
}

// Every entry here has the same first and last day, so only the unit and the calendar dates can
// tell two of them apart.
TEST(HistoryJson, TwoEntriesOfOnePeriodMakeItDamaged) {
    const std::string week = R"(, "unit": "week", "calendarFirst": "2026-06-22", )"
                             R"("calendarLast": "2026-06-28")";
    // The calendar month reaches beyond the days of the entry itself, 22 to 28 June, and that is
    // accepted.
    const std::string month = R"(, "unit": "month", "calendarFirst": "2026-06-01", )"
                              R"("calendarLast": "2026-06-30")";
    struct Case {
        std::string first;
        std::string second;
        bool damaged;
    } cases[] = {
        {"", "", true},
        {week, week, true},
        {week, "", false},  // one first date, but a week and a period without a unit
        {week, month, false},
    };
    for (const Case& c : cases) {
        History history;
        const auto damage =
            readHistory(historyOf(entryWith(c.first) + ", " + entryWith(c.second)), history);
        // The optional type is spelt out because a plain string literal and nullopt have no common
        // type for the conditional.
        EXPECT_EQ(damage, c.damaged
                              ? std::optional<std::string>("it has two entries for one period")
                              : std::nullopt)
            << c.first << " / " << c.second;
    }
}

}  // namespace
}  // namespace calsum
