// Writes the example's JSON and web page into the build directory, where the browser
// check (check_page.sh) and the documentation's screenshots take them from.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "export/export_runs.h"

namespace calsum {
namespace {

TEST(ExampleOutputs, JsonAndPageAreWritten) {
    const test::ExportRun run = test::exampleRun();
    ::mkdir("example-outputs", 0777);
    test::writeFile("example-outputs/opus.json", run.jsonText);
    test::writeFile("example-outputs/opus.html", run.page);
    EXPECT_EQ(test::readFile("example-outputs/opus.html"), run.page);
}

}  // namespace
}  // namespace calsum
