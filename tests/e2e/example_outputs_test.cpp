// Writes the example's JSON and web page with the program itself, into the build
// directory, where the browser check (check_page.sh) and the documentation's
// screenshots take them from.
#include <gtest/gtest.h>

#include <string>

#include "support/posix_calls.h"
#include "support/test_support.h"

namespace calsum {
namespace {

TEST(ExampleOutputs, JsonAndPageAreWritten) {
    const std::string examples = std::string(CALSUM_SOURCE_DIR) + "/examples/";
    ::mkdir("example-outputs", 0777);
    for (const char* name : {"opus.log", "CALSUM.CFG"})
        test::writeFile(std::string("example-outputs/") + name, test::readFile(examples + name));
    // The sample configuration names both reports; only the two files are wanted here.
    const test::RunResult result =
        test::runBinary({"-U", "nul", "-S", "nul", "--json", "opus.json", "--html", "opus.html"},
                        "example-outputs");
    EXPECT_EQ(result.status, 0) << result.console;
    EXPECT_NE(test::readFile("example-outputs/opus.html").find("</html>"), std::string::npos);
    EXPECT_NE(test::readFile("example-outputs/opus.json").find("\"calsum-statistics/1\""),
              std::string::npos);
}

}  // namespace
}  // namespace calsum
