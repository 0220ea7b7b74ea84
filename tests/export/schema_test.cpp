// The example run's JSON against the shipped schema. The check follows the schema file:
// it knows the keywords the schema uses and refuses any other, so a keyword added to the
// schema cannot go unchecked.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "export/export_runs.h"
#include "export/history_entry.h"
#include "history/history_json.h"

namespace calsum {
namespace {

using Json = nlohmann::ordered_json;

// Integers and numbers have branches of their own because the library keeps signed, unsigned and
// floating values as separate kinds. 3.0 is a number here but not an integer.
bool hasType(const Json& value, const std::string& type) {
    static const std::map<std::string, Json::value_t> kTypes = {{"object", Json::value_t::object},
                                                                {"array", Json::value_t::array},
                                                                {"string", Json::value_t::string},
                                                                {"boolean", Json::value_t::boolean},
                                                                {"null", Json::value_t::null}};
    if (type == "integer")
        return value.is_number_integer();
    if (type == "number")
        return value.is_number();
    const auto known = kTypes.find(type);
    EXPECT_NE(known, kTypes.end()) << "unknown type " << type;
    // EXPECT_NE lets the function go on, so the lookup is tested again before known is read.
    return known != kTypes.end() && value.type() == known->second;
}

// Walks a schema and a value together and collects the mismatches in problems instead of stopping
// at the first. root is a reference, kept to resolve $ref, so the schema must outlive this object.
struct SchemaCheck {
    const Json& root;
    std::vector<std::string> problems;

    // where is the path from the document's root, such as /callers/0/minutes, and is empty for the
    // root itself. Tests below compare these texts, so a new wording has to be carried over to
    // them.
    void fail(const std::string& where, const std::string& what) {
        problems.push_back(where + ": " + what);
    }

    // $ref, items and properties call check again for the parts. Limits on numbers, arrays and
    // objects skip a value of another kind, so a string in place of a number is reported by type
    // and not once more by minimum.
    void check(const Json& schema, const Json& value, const std::string& where) {
        // additionalProperties is checked together with properties.
        static const std::set<std::string> kAnnotations = {"$schema", "title", "description",
                                                           "$defs", "additionalProperties"};
        static const std::set<std::string> kChecked = {"$ref",
                                                       "type",
                                                       "const",
                                                       "enum",
                                                       "pattern",
                                                       "minimum",
                                                       "maximum",
                                                       "minItems",
                                                       "maxItems",
                                                       "items",
                                                       "required",
                                                       "properties",
                                                       "dependentRequired"};
        for (const auto& [keyword, rule] : schema.items()) {
            if (kAnnotations.count(keyword) > 0)
                continue;
            // This goes to the test framework and not to problems, since the schema has outgrown
            // the check and the document may be right. A keyword added to kChecked needs a branch
            // below as well, or it would pass unchecked.
            if (kChecked.count(keyword) == 0)
                ADD_FAILURE() << "the check does not know the keyword " << keyword;
            if (keyword == "$ref") {
                const std::string ref = rule.get<std::string>();
                // Turns a reference such as "#/$defs/name" into the JSON pointer "/$defs/name", so
                // only targets within the same schema work, and at throws if there is none. where
                // stays the same because the value does. Keywords beside $ref are still applied.
                check(root.at(Json::json_pointer(ref.substr(1))), value, where);
            } else if (keyword == "type") {
                bool matched = false;
                // A single name is wrapped in an array so that both forms share the loop. One
                // fitting type is enough.
                for (const Json& type : rule.is_array() ? rule : Json::array({rule}))
                    matched = matched || hasType(value, type.get<std::string>());
                if (!matched)
                    fail(where, "not of type " + rule.dump());
            } else if (keyword == "const" && value != rule) {
                fail(where, "is not " + rule.dump());
            } else if (keyword == "enum" &&
                       std::find(rule.begin(), rule.end(), value) == rule.end()) {
                fail(where, value.dump() + " is none of " + rule.dump());
            } else if (keyword == "pattern") {
                // regex_search accepts a match anywhere in the value, so a pattern meant for the
                // whole text needs its own ^ and $. A value that is not a string counts as a
                // mismatch.
                if (!value.is_string() || !std::regex_search(value.get<std::string>(),
                                                             std::regex(rule.get<std::string>())))
                    fail(where, "does not match " + rule.get<std::string>());
            } else if (keyword == "minimum" && value.is_number() && value < rule) {
                fail(where, "below " + rule.dump());
            } else if (keyword == "maximum" && value.is_number() && value > rule) {
                // Both bounds are inclusive: with a maximum of 23, 23 passes and 24 fails.
                fail(where, "above " + rule.dump());
            } else if (keyword == "minItems" && value.is_array() && value.size() < rule) {
                fail(where, "fewer items than " + rule.dump());
            } else if (keyword == "maxItems" && value.is_array() && value.size() > rule) {
                fail(where, "more items than " + rule.dump());
            } else if (keyword == "items" && value.is_array()) {
                for (std::size_t i = 0; i < value.size(); ++i)
                    check(rule, value[i], where + "/" + std::to_string(i));
            } else if (keyword == "required" && value.is_object()) {
                for (const Json& key : rule)
                    if (!value.contains(key.get<std::string>()))
                        fail(where, "lacks " + key.get<std::string>());
            } else if (keyword == "dependentRequired" && value.is_object()) {
                // A key that is absent asks for nothing; one that is present needs every key in
                // its list.
                for (const auto& [key, needed] : rule.items())
                    for (const Json& other : needed)
                        if (value.contains(key) && !value.contains(other.get<std::string>()))
                            fail(where, key + " without " + other.get<std::string>());
            } else if (keyword == "properties" && value.is_object()) {
                // Goes through the keys the value has, so a missing key is noticed only by
                // required. Without additionalProperties unknown keys are allowed; if given, it
                // must be true or false, as value() throws on a schema in its place.
                for (const auto& [key, member] : value.items()) {
                    if (rule.contains(key))
                        check(rule[key], member, where + "/" + key);
                    else if (schema.value("additionalProperties", true) == false)
                        fail(where, "has the unknown key " + key);
                }
            }
        }
    }
};

std::vector<std::string> problemsAgainst(const char* schemaFile, const Json& document) {
    const Json schema =
        Json::parse(test::readFile(std::string(CALSUM_SOURCE_DIR) + "/docs/" + schemaFile));
    SchemaCheck check{schema, {}};
    check.check(schema, document, "");
    return check.problems;
}

std::vector<std::string> problemsOf(const Json& document) {
    return problemsAgainst("calsum-statistics.schema.json", document);
}

TEST(Schema, TheExampleAndTheMonthFollowTheSchema) {
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // problems.
    EXPECT_EQ(problemsOf(test::exampleRun().json), std::vector<std::string>());
    EXPECT_EQ(problemsOf(test::monthRun().json), std::vector<std::string>());
}

TEST(Schema, AHistoryOfTheExampleAndTheMonthFollowsItsSchema) {
    History history;
    for (const test::ExportRun& run : {test::exampleRun(), test::monthRun()}) {
        StatisticsModel model = run.model;
        // The list is empty only on the first pass, so only the example is given a unit and
        // calendar days here.
        if (history.periods.empty()) {  // the example's week, as --week keeps it
            model.unit = "week";
            model.calendarFirst = "2026-06-22";
            model.calendarLast = "2026-06-28";
        }
        std::optional<HistoryPeriod> period = historyPeriod(model);
        ASSERT_TRUE(period.has_value());
        addPeriod(history, std::move(*period));
    }
    std::string written;
    TextWriter out;
    openMemoryWriter(out, written);
    out.dosLineEnds = false;
    writeHistory(history, out);
    const Json document = Json::parse(written);
    EXPECT_EQ(document["periods"].size(), 2u);
    EXPECT_EQ(problemsAgainst("calsum-history.schema.json", document), std::vector<std::string>());
    // The week is found by its unit, so the checks do not depend on which entry is written first.
    const std::size_t week = document["periods"][0]["period"].contains("unit") ? 0 : 1;
    EXPECT_EQ(document["periods"][week]["period"]["unit"], "week");
    // A unit without its calendar days is no entry CalSum writes.
    Json broken = document;
    // unit stays while a key it needs is gone, so dependentRequired has to give exactly one
    // problem. The calendarLast left behind must not add a second.
    broken["periods"][week]["period"].erase("calendarFirst");
    EXPECT_EQ(problemsAgainst("calsum-history.schema.json", broken),
              std::vector<std::string>{"/periods/" + std::to_string(week) +
                                       "/period: unit without calendarFirst"});
    // And the history reads back as it was written.
    History read;
    EXPECT_EQ(readHistory(written, read), std::nullopt);
    // Fatal, because the next line reads the second entry of what was read back.
    ASSERT_EQ(read.periods.size(), 2u);
    EXPECT_EQ(entryText(read, read.periods[1]), entryText(history, history.periods[1]));
}

TEST(Schema, TheCheckFindsWhatBreaksIt) {
    const Json example = test::exampleRun().json;
    struct Case {
        const char* change;
        std::function<void(Json&)> apply;
        // Part of the expected message. It is searched for anywhere in the problem, so a case may
        // leave out the path.
        std::string problem;
    };
    // Each change may break one rule only. For example, erase(23) removes the last of 24 hours,
    // which leaves 23 valid entries and a single complaint from minItems.
    const Case cases[] = {
        {"a missing key", [](Json& j) { j["totals"].erase("calls"); }, "/totals: lacks calls"},
        {"an unknown key", [](Json& j) { j["period"]["year"] = 1988; },
         "/period: has the unknown key year"},
        {"a wrong type", [](Json& j) { j["callers"][0]["minutes"] = "155"; },
         "/callers/0/minutes: not of type \"integer\""},
        {"23 hours", [](Json& j) { j["hours"].erase(23); }, ": fewer items than 24"},
        {"hour 24", [](Json& j) { j["totals"]["busiestHour"] = 24; },
         "/totals/busiestHour: above 23"},
        {"another direction", [](Json& j) { j["files"][0]["direction"] = "both"; },
         "/files/0/direction: \"both\" is none of [\"download\",\"upload\"]"},
        {"a time without offset", [](Json& j) { j["produced"] = "1988-06-05T09:03:07"; },
         ": does not match"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one case's damage does not reach the next.
        Json changed = example;
        c.apply(changed);
        const std::vector<std::string> problems = problemsOf(changed);
        // Ends the test at the first case with no problem or several, and so keeps problems[0]
        // within range.
        ASSERT_EQ(problems.size(), 1u) << c.change;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

}  // namespace
}  // namespace calsum
