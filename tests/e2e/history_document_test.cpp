// A history written by someone else: kept as it was read where CalSum does not know it,
// refused where it could not have written it, and never grown past what it can read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace calsum {
namespace {

using test::endsWith;

// Another run's entry, in a layout of its own, with keys and numbers CalSum does not read.
const std::string kOtherEntry =
    "{\"period\":{\"first\":\"1987-06-15\",\"last\":\"1987-06-21\",\"days\":7},"
    "\"stoppedEarly\":false,\"totals\":{\"calls\":3,\"newCalls\":0,\"minutes\":30,"
    "\"utilisationPercent\":null,\"downloads\":0,\"uploads\":0},\"id\":123456789012345678901}";

std::string historyWith(const std::string& before, const std::string& entries) {
    return "{" + before + "\"schema\": \"calsum-history\", \"version\": 1, \"periods\": [" +
           entries + "]}";
}

TEST(HistoryDocument, AnotherRunsEntryAndUnknownKeysComeBackAsTheyWereRead) {
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), test::kOneCallerLog);
    test::writeFile(dir.file("h.json"),
                    historyWith("\"kept\":\t[1.50, \"\\u00e9\"], ", kOtherEntry));
    const test::RunResult result =
        test::runBinary({"-L", "opus.log", "--history", "h.json"}, dir.path);
    ASSERT_EQ(result.status, 0) << result.console;
    const std::string written = test::readFile(dir.file("h.json"));
    const std::string head =
        "{\n  \"kept\":\t[1.50, \"\\u00e9\"],\n  \"schema\": \"calsum-history\",\n"
        "  \"version\": 1,\n  \"periods\": [\n    " +
        kOtherEntry + ",\n    {\n      \"period\": {\n";
    EXPECT_EQ(written.substr(0, head.size()), head);
    EXPECT_TRUE(endsWith(written, "\n    }\n  ]\n}\n"));
}

TEST(HistoryDocument, AHistoryNestedTooDeepIsRefusedAndOneThatWouldGrowTooLargeIsNotWritten) {
    std::string nested;
    for (int level = 0; level < 60000; ++level) nested += "{\"k\":";
    nested += "1" + std::string(60000, '}');
    // Padding that leaves less room than this run's entry needs below 64 MiB.
    const std::string almostFull = historyWith("", kOtherEntry);
    const std::string padded =
        "{\"padding\": \"" + std::string((std::size_t{64} << 20) - almostFull.size() - 1000, 'x') +
        "\", " + almostFull.substr(1);
    struct Case {
        std::string history;
        std::string consoleEnd;
    };
    const std::vector<Case> cases = {
        {historyWith("\"x\": " + nested + ", ", ""),
         "The specified history file cannot be used.\nFile specified:\nh.json.\n\n"
         "Reason: it is not a CalSum history.\n\n"},
        {padded,
         "The specified history file could not be written.\nFile specified:\nh.json.\n\n"
         "Reason: it would be larger than 64 MiB.\n\n"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::writeFile(dir.file("opus.log"), test::kOneCallerLog);
        test::writeFile(dir.file("h.json"), c.history);
        test::writeFile(dir.file("u.rpt"), "last week's");
        const test::RunResult result = test::runBinary(
            {"-L", "opus.log", "-U", "u.rpt", "--html", "w.html", "--history", "h.json"}, dir.path);
        EXPECT_EQ(result.status, 6);
        EXPECT_TRUE(endsWith(result.console, c.consoleEnd)) << result.console;
        EXPECT_TRUE(test::readFile(dir.file("h.json")) == c.history) << c.consoleEnd;
        EXPECT_EQ(test::readFile(dir.file("u.rpt")), "last week's");
        EXPECT_EQ(test::listDirectory(dir.path),
                  std::vector<std::string>({"h.json", "h.json.lock", "opus.log", "u.rpt"}));
    }
}

}  // namespace
}  // namespace calsum
