#include "platform/file_identity.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace calsum {
namespace {

TEST(FileIdentity, NamesOfOneFileAreTheSameFile) {
    test::TempDir dir;
    test::writeFile(dir.file("u.rpt"), "");
    const std::string roundabout = dir.path + "/./";
    struct Case {
        std::string a, b;
        bool same;
    } cases[] = {
        {dir.file("u.rpt"), roundabout + "u.rpt", true},
        {dir.file("new.rpt"), roundabout + "new.rpt", true},  // not there yet
        {dir.file("u.rpt"), dir.file("new.rpt"), false},
        {dir.file("nodir/x.rpt"), dir.file("nodir/x.rpt"), false},  // no directory to resolve
#ifdef _WIN32
        {"NUL", "NUL", false},  // a device is the same as no other
        // File names are case-blind here, whether the file exists or not.
        {dir.file("u.rpt"), dir.file("U.RPT"), true},
        {dir.file("new.rpt"), dir.file("NEW.RPT"), true},
        {dir.file("new.rpt"), dir.path + "\\new.rpt", true},
#else
        {"/dev/null", "/dev/null", false},
        {dir.file("new.rpt"), dir.file("NEW.RPT"), false},
#endif
    };
    for (const Case& c : cases)
        EXPECT_EQ(sameFile(identifyFile(c.a), identifyFile(c.b)), c.same) << c.a << " " << c.b;
}

}  // namespace
}  // namespace calsum
