#include "platform/report_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>

#include "support/test_support.h"

namespace calsum {
namespace {

using Names = std::vector<std::string>;

TEST(ReportFile, ANewReportAppearsOnlyWhenComplete) {
    test::TempDir dir;
    ReportFile report;
    int error = 0;
    ASSERT_TRUE(openReportFile(report, dir.file("u.rpt"), error));
    writeText(report.writer, "line\n");
    // While it is written the new file has no name, or a short one of its own beside it.
    const Names during = test::listDirectory(dir.path);
    if (report.unnamed) {
        EXPECT_EQ(during, Names{});
    } else {
        ASSERT_EQ(during.size(), 1u);
        EXPECT_EQ(during[0].size(), 14u) << during[0];
        EXPECT_EQ(during[0].rfind(".calsum-", 0), 0u) << during[0];
    }
    // Finished, it is complete on the disk beside the old name, which is not touched yet.
    EXPECT_TRUE(finishReportFile(report));
    EXPECT_EQ(test::listDirectory(dir.path).size(), 1u);
    EXPECT_FALSE(test::fileExists(dir.file("u.rpt")));
    EXPECT_TRUE(placeReportFile(report));
    EXPECT_EQ(test::listDirectory(dir.path), Names{"u.rpt"});
    EXPECT_EQ(test::readFile(dir.file("u.rpt")), "line\r\n");
}

// The rename at the end can fail too (a bind-mounted report, another file system): here the
// name has become a directory meanwhile.
TEST(ReportFile, AFailedRenameRemovesTheNewFileAndKeepsItsError) {
    test::TempDir dir;
    ReportFile report;
    int error = 0;
    ASSERT_TRUE(openReportFile(report, dir.file("u.rpt"), error));
    writeText(report.writer, "line\n");
    ASSERT_TRUE(finishReportFile(report));
    ASSERT_EQ(::mkdir(dir.file("u.rpt").c_str(), 0755), 0);
    test::writeFile(dir.file("u.rpt/kept"), "x");
    EXPECT_FALSE(placeReportFile(report));
    EXPECT_NE(report.writer.error, 0);
    EXPECT_EQ(test::listDirectory(dir.path), Names{"u.rpt"});
    EXPECT_EQ(test::listDirectory(dir.file("u.rpt")), Names{"kept"});
}

TEST(ReportFile, ADiscardedReportLeavesTheOldOneAsItWas) {
    test::TempDir dir;
    test::writeFile(dir.file("u.rpt"), "old");
    ReportFile report;
    int error = 0;
    ASSERT_TRUE(openReportFile(report, dir.file("u.rpt"), error));
    writeText(report.writer, std::string(200000, 'x'));  // more than one buffer's worth
    discardReportFile(report);
    discardReportFile(report);  // twice is harmless
    EXPECT_EQ(test::listDirectory(dir.path), Names{"u.rpt"});
    EXPECT_EQ(test::readFile(dir.file("u.rpt")), "old");
}

TEST(ReportFile, OpenFailuresGiveTheFailingCallsError) {
    test::TempDir dir;
    ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0755), 0);
    struct Case {
        std::string name;
        int error;
    } cases[] = {
        {dir.file("missing/u.rpt"), ENOENT},  // the temporary file's creation
        {dir.file("sub"), EISDIR},            // a directory is opened in place
        {dir.file("sub/"), EISDIR},
        {"", ENOENT},
    };
    for (const Case& c : cases) {
        ReportFile report;
        int error = 0;
        EXPECT_FALSE(openReportFile(report, c.name, error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
    EXPECT_EQ(test::listDirectory(dir.path), Names{"sub"});
    EXPECT_EQ(test::listDirectory(dir.file("sub")), Names{});
}

// The error of opening a report, as a user who owns neither the file nor the directory.
int openErrorAsAnotherUser(const std::string& name) {
#ifdef _WIN32
    ReportFile report;
    int error = 0;
    const bool opened = openReportFile(report, name, error);
    discardReportFile(report);
    return opened ? 0 : error;
#else
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(255);
        ReportFile report;
        int error = 0;
        ::_exit(openReportFile(report, name, error) ? 0 : error);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

TEST(ReportFile, AReadOnlyReportIsRefusedBeforeAnythingIsCreated) {
    test::TempDir dir;
#ifndef _WIN32
    ASSERT_EQ(::chmod(dir.path.c_str(), 0777), 0);  // the directory would take a new file
#endif
    test::writeFile(dir.file("u.rpt"), "old");
    ASSERT_EQ(::chmod(dir.file("u.rpt").c_str(), 0444), 0);
#ifdef _WIN32
    if (std::FILE* writable = std::fopen(dir.file("u.rpt").c_str(), "r+")) {
        std::fclose(writable);
        GTEST_SKIP() << "this user may write a read-only file (Wine run as root)";
    }
#endif
    EXPECT_EQ(openErrorAsAnotherUser(dir.file("u.rpt")), EACCES);
    EXPECT_EQ(test::listDirectory(dir.path), Names{"u.rpt"});
    EXPECT_EQ(test::readFile(dir.file("u.rpt")), "old");
}

TEST(ReportFile, AFailedWriteKeepsItsErrorAndTheOldReport) {
    ReportFile device;
    int error = 0;
    ASSERT_TRUE(openReportFile(device, "/dev/full", error));
    EXPECT_TRUE(device.temporaryName.empty());  // a device is written in place
    writeText(device.writer, "x\n");
    EXPECT_FALSE(finishReportFile(device));
    EXPECT_EQ(device.writer.error, ENOSPC);
}

}  // namespace
}  // namespace calsum
