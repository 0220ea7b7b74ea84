// Unattended runs never lose a file: a report is never the log, the two reports are never
// one file, and a report that exists is replaced only by a complete one, whatever ends
// the run.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <grp.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/test_support.h"

namespace calsum {
namespace {

using test::contains;
using test::endsWith;

using Names = std::vector<std::string>;
using Contents = std::map<std::string, std::string>;

// Reports made from this log hold recognisable new text: "Ann Lee downloaded 1 files" in the user
// report and "file.zip" in the system report. The tests look for these to tell a replaced report
// from last week's.
const std::string& kLog = test::kOneCallerLog;
// The two old texts differ from each other, so a report that received the other one's bytes is
// noticed as well as one that was lost.
const std::string kOldUser = "last week's user report\r\n";
const std::string kOldSystem = "last week's system report\r\n";

// A file, a symbolic link (value: its target) or a hard link (value: the other name).
struct Entry {
    enum Kind { file, symbolicLink, hardLink };
    std::string name;
    std::string value;
    // The default lets a plain file be written as a pair, {"OPUS.LOG", kLog}; the link kinds must
    // be named as a third value.
    Kind kind = file;
};

struct RefusalCase {
    const char* what;
    Names arguments;
    std::vector<Entry> entries;  // beside opus.log (kLog), u.rpt and s.rpt (last week's)
    // 6 when an output is refused or cannot be written, 10 when the log is empty.
    int status;
    // Compared with the end of the console text only, so whatever the run printed before its
    // message does not matter.
    std::string consoleEnd;
};

// A symbolic link's value is stored as given, so a relative target is resolved from the link's own
// place and need not exist. A hard link's value is looked up in dir. The ASSERT macros leave just
// this function when they fail: the caller carries on, with the test already marked as failed.
void make(const test::TempDir& dir, const Entry& entry) {
    const std::string path = dir.file(entry.name);
    switch (entry.kind) {
        case Entry::file:
            test::writeFile(path, entry.value);
            return;
        case Entry::symbolicLink:
            ASSERT_EQ(::symlink(entry.value.c_str(), path.c_str()), 0) << entry.name;
            return;
        case Entry::hardLink:
#ifdef _WIN32
            FAIL() << "no hard links here";
#else
            // The other name must exist by now, so in a case's entries a hard link comes after the
            // file it shares, as backup.rpt comes after user.rpt2.
            ASSERT_EQ(::link(dir.file(entry.value).c_str(), path.c_str()), 0) << entry.name;
#endif
            return;
    }
}

// Every file, link and name in the directory is as it was, and the run ended as expected.
void expectNothingChanged(const std::vector<RefusalCase>& cases) {
    // Each case gets a directory of its own. The state is recorded after the last file is made and
    // compared after the run, so the set-up itself never counts as a change.
    for (const RefusalCase& c : cases) {
        test::TempDir dir;
        test::writeFile(dir.file("u.rpt"), kOldUser);
        test::writeFile(dir.file("s.rpt"), kOldSystem);
        // An entry for the log under either spelling suppresses the default one. Without this, the
        // empty opus.log of one case would be overwritten with kLog, and the case that has only
        // OPUS.LOG would also get an exact match, leaving the case-blind lookup untested.
        bool logGiven = false;
        for (const Entry& entry : c.entries) {
            make(dir, entry);
            logGiven = logGiven || entry.name == "opus.log" || entry.name == "OPUS.LOG";
        }
        if (!logGiven)
            test::writeFile(dir.file("opus.log"), kLog);
        // The state covers more than bytes: other tests here read a link's target, an inode number
        // and a link count from it. A file replaced by an identical copy would therefore show as
        // well.
        const Contents before = test::directoryState(dir.path);
        test::RunResult result = test::runBinary(c.arguments, dir.path);
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_TRUE(endsWith(result.console, c.consoleEnd)) << c.what << "\n" << result.console;
        EXPECT_EQ(test::directoryState(dir.path), before) << c.what;
    }
}

// Covers three kinds of failure: an output that names an input or another output, a log with
// nothing in it, and an output that cannot be opened or written. In each one the reports that were
// themselves in order must stay untouched too.
TEST(NothingLost, FailedRunsLeaveEveryFileAsItWas) {
    const std::string userIsConfig =
        "The specified user report is the configuration file.\nFile specified:\n";
    // Rows without -L still expect opus.log to be taken as the log, and rows without -C expect
    // CALSUM.CFG or calsum.cfg to be read. Some rows hold several bad outputs to pin the order of
    // the checks: with the system report equal to the user report, the JSON file equal to the
    // configuration file and the page equal to the log, just the system report is named. The
    // both.txt row pins that the log is checked before the configuration file.
    expectNothingChanged({
        {"user report = log",
         {"-L", "opus.log", "-U", "opus.log", "-S", "s.rpt"},
         {},
         6,
         "The specified user report is the input logfile.\nFile specified:\nopus.log.\n\n"},
        {"user report = log found by the case-blind lookup",
         {"-L", "OPUS.LOG", "-U", "./opus.log", "-S", "s.rpt"},
         {},
         6,
         "The specified user report is the input logfile.\nFile specified:\n./opus.log.\n\n"},
        {"user report = the log's name, when only a case-blind match of it exists",
         {"-L", "opus.log", "-U", "opus.log", "-S", "s.rpt"},
         {{"OPUS.LOG", kLog}},
         6,
         "The specified user report is the input logfile.\nFile specified:\nopus.log.\n\n"},
        {"system report = log",
         {"-U", "u.rpt", "-S", "opus.log"},
         {},
         6,
         "The specified system report is the input logfile.\nFile specified:\nopus.log.\n\n"},
        {"system report = user report",
         {"-U", "u.rpt", "-S", "./u.rpt"},
         {},
         6,
         "The specified system report is the same file as the user report.\n"
         "File specified:\n./u.rpt.\n\n"},
        {"a report = the configuration file just read",
         {"-S", "s.rpt"},
         {{"CALSUM.CFG", "user CALSUM.CFG\nsystem s.rpt\n"}},
         6,
         userIsConfig + "CALSUM.CFG.\n\n"},
        {"a report = the configuration file's name, found case-blind",
         {"-C", "board.cfg", "-U", "board.cfg"},
         {{"BOARD.CFG", "system s.rpt\n"}},
         6,
         userIsConfig + "board.cfg.\n\n"},
        {"outputs in their order, the first refused one ends the run",
         {"-S", "u.rpt", "--json", "CALSUM.CFG", "--html", "opus.log"},
         {{"CALSUM.CFG", "user u.rpt\n"}},
         6,
         "The specified system report is the same file as the user report.\n"
         "File specified:\nu.rpt.\n\n"},
        {"an output that is both the log and the configuration file is the log",
         {"-C", "both.txt", "-L", "both.txt", "-U", "both.txt"},
         {{"both.txt", "system s.rpt\n" + kLog}},
         6,
         "The specified user report is the input logfile.\nFile specified:\nboth.txt.\n\n"},
        {"the JSON file = the configuration file, every output before it on",
         {"-U", "u.rpt", "-S", "s.rpt", "--json", "calsum.cfg", "--html", "opus.log"},
         {{"calsum.cfg", "system s.rpt\n"}},
         6,
         "The specified JSON file is the configuration file.\nFile specified:\ncalsum.cfg.\n\n"},
        {"empty log", {"-U", "u.rpt", "-S", "s.rpt"}, {{"opus.log", ""}}, 10, ""},
        {"system report in a missing directory",
         {"-U", "u.rpt", "-S", "missing/s.rpt"},
         {},
         6,
         "The specified system report cannot be opened.\nFile specified:\nmissing/s.rpt.\n\n"
         "Reason: No such file or directory.\n\n"},
        {"the user report's write fails",
         {"-U", "/dev/full", "-S", "s.rpt"},
         {},
         6,
         "The specified user report could not be written.\nFile specified:\n/dev/full.\n\n"
         "Reason: No space left on device.\n\n"},
    });
}

// Outputs must be compared by the file they reach and not by their spelling, since here the
// clashing names differ as text.
TEST(NothingLost, NamesReachedThroughLinksAreRefusedBeforeAnyFileIsTouched) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic and hard links: Wine makes no symbolic links";
#else
    const std::string systemIsUser =
        "The specified system report is the same file as the user report.\nFile specified:\n";
    // In the first row the user report is a valid link to keep.txt and the system report is the
    // bad one, so an unchanged keep.txt shows that refusal comes before any writing. In the
    // dangling rows the target does not exist yet: there is no inode to compare, and the clash can
    // be found only by following the link to the name it would create.
    expectNothingChanged({
        {"a linked user report, then the system report = log",
         {"-L", "opus.log", "-U", "user.rpt", "-S", "opus.log"},
         {{"keep.txt", kOldUser}, {"user.rpt", "keep.txt", Entry::symbolicLink}},
         6,
         "The specified system report is the input logfile.\nFile specified:\nopus.log.\n\n"},
        {"the system report a hard link of the user report",
         {"-U", "user.rpt2", "-S", "backup.rpt"},
         {{"user.rpt2", kOldUser}, {"backup.rpt", "user.rpt2", Entry::hardLink}},
         6,
         systemIsUser + "backup.rpt.\n\n"},
        {"the system report a dangling link to the user report's name",
         {"-U", "x.rpt", "-S", "system.rpt"},
         {{"system.rpt", "x.rpt", Entry::symbolicLink}},
         6,
         systemIsUser + "system.rpt.\n\n"},
        {"the web page a dangling link to the JSON file's name",
         {"--json", "new.json", "--html", "j.lnk"},
         {{"j.lnk", "new.json", Entry::symbolicLink}},
         6,
         "The specified HTML file is the same file as the JSON file.\nFile specified:\nj.lnk.\n\n"},
        {"a chain of links to the log",
         {"-U", "first", "-S", "s.rpt"},
         {{"first", "second", Entry::symbolicLink}, {"second", "./opus.log", Entry::symbolicLink}},
         6,
         "The specified user report is the input logfile.\nFile specified:\nfirst.\n\n"},
    });
#endif
}

// One report exists beforehand and the other does not, so a single run shows both rules for
// permissions: the old file's mode is carried over, and a new file gets the usual mode under the
// umask.
TEST(NothingLost, AFinishedRunReplacesTheReportsAndKeepsTheirPermissions) {
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), kLog);
    test::writeFile(dir.file("u.rpt"), kOldUser);
#ifndef _WIN32
    // 0640 differs from the 0644 that a new file gets under the umask set below, so a mode that
    // was not carried over cannot pass by chance.
    ASSERT_EQ(::chmod(dir.file("u.rpt").c_str(), 0640), 0);
    const mode_t mask = ::umask(022);
#endif
    // Left by an earlier version or a killed run: whose they are cannot be known.
    test::writeFile(dir.file(".u.rpt.Ab12Cd"), "a run's temporary");
    // The two leftovers follow different naming patterns, and the run must remove neither of them.
    test::writeFile(dir.file(".calsum-x1y2z3"), "another run's temporary");
    test::RunResult result = test::runBinary({"-U", "u.rpt", "-S", "s.rpt"}, dir.path);
    ASSERT_EQ(result.status, 0) << result.console;
    // The full listing checks two things at once: both strangers are still there, and the run left
    // no temporary file of its own.
    EXPECT_EQ(test::listDirectory(dir.path),
              (Names{".calsum-x1y2z3", ".u.rpt.Ab12Cd", "opus.log", "s.rpt", "u.rpt"}));
    EXPECT_EQ(test::readFile(dir.file(".u.rpt.Ab12Cd")), "a run's temporary");
    EXPECT_NE(test::readFile(dir.file("u.rpt")).find("Ann Lee downloaded 1 files\r\n"),
              std::string::npos);
#ifndef _WIN32  // permission bits are POSIX's
    ::umask(mask);
    // The word struct is needed because the function stat hides the type of the same name.
    struct stat user, system;
    ASSERT_EQ(::stat(dir.file("u.rpt").c_str(), &user), 0);
    ASSERT_EQ(::stat(dir.file("s.rpt").c_str(), &system), 0);
    // The mask 07777 drops the file type bits, which st_mode also carries, and keeps the
    // permission bits with setuid, setgid and sticky.
    EXPECT_EQ(user.st_mode & 07777, 0640u);
    EXPECT_EQ(system.st_mode & 07777, 0644u);  // 0666 less the umask
#endif
}

// Symbolic and hard links call for opposite treatment. A symbolic link must stay and its target
// get the new report, while a hard link must be broken so that the other name keeps the old bytes.
TEST(NothingLost, LinksAreFollowedAndHardLinkedCopiesKeepLastWeeksReport) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX links and devices; Wine makes no symbolic links";
#else
    test::TempDir dir;
    test::TempDir elsewhere;
    test::writeFile(dir.file("opus.log"), kLog);
    // The target lies in another directory, so the new report has to end up there and not beside
    // the link.
    test::writeFile(elsewhere.file("target.rpt"), kOldUser);
    ASSERT_EQ(::symlink(elsewhere.file("target.rpt").c_str(), dir.file("u.rpt").c_str()), 0);
    // A backup snapshot made with hard links, as cp -al and rsnapshot make them.
    test::writeFile(dir.file("s.rpt"), kOldSystem);
    // Both names now share one inode. Writing into s.rpt in place would change the backup too;
    // putting a new file under the name s.rpt leaves the old inode to s-backup.rpt.
    ASSERT_EQ(::link(dir.file("s.rpt").c_str(), dir.file("s-backup.rpt").c_str()), 0);
    // A dangling relative link: its target is made where the link says.
    ASSERT_EQ(::mkdir(dir.file("web").c_str(), 0755), 0);
    // Seen from web/, the target is web/week.json. Resolved from the run's working directory
    // instead, the same text would point outside dir, so the place of week.json shows which base
    // was used.
    ASSERT_EQ(::symlink("../web/week.json", dir.file("web/current.json").c_str()), 0);
    test::RunResult result =
        test::runBinary({"-U", "u.rpt", "-S", "s.rpt", "--json", "web/current.json"}, dir.path);
    ASSERT_EQ(result.status, 0) << result.console;
    const Contents after = test::directoryState(dir.path);
    // The link itself survived: a rename onto u.rpt would have left a plain file here.
    EXPECT_EQ(after.at("u.rpt"), "link to " + elsewhere.file("target.rpt"));
    EXPECT_TRUE(
        contains(test::readFile(elsewhere.file("target.rpt")), "Ann Lee downloaded 1 files\r\n"));
    // No temporary file may remain beside the target either, a place that the listing of dir would
    // not show.
    EXPECT_EQ(test::listDirectory(elsewhere.path), Names{"target.rpt"});
    EXPECT_EQ(test::readFile(dir.file("s-backup.rpt")), kOldSystem);
    EXPECT_TRUE(contains(test::readFile(dir.file("s.rpt")), "file.zip"));
    // The shared inode had two links before the run. One link on each name means that they are
    // separate files now.
    EXPECT_TRUE(endsWith(after.at("s.rpt"), " links 1"));
    EXPECT_TRUE(endsWith(after.at("s-backup.rpt"), " links 1"));
    EXPECT_EQ(test::listDirectory(dir.path),
              (Names{"opus.log", "s-backup.rpt", "s.rpt", "u.rpt", "web"}));
    const Contents web = test::directoryState(dir.file("web"));
    EXPECT_EQ(test::listDirectory(dir.file("web")), (Names{"current.json", "week.json"}));
    EXPECT_EQ(web.at("current.json"), "link to ../web/week.json");
    EXPECT_EQ(test::readFile(dir.file("web/week.json")).substr(0, 1), "{");
    // Devices: nothing is created, and the two may be one.
    result = test::runBinary({"-U", "/dev/null", "-S", "/dev/null"}, dir.path);
    // Naming /dev/null twice is no clash, although two equal names of an ordinary file are refused
    // with status 6.
    EXPECT_EQ(result.status, 0) << result.console;
#endif
}

// Each name is 246 + 4 = 250 characters, and common Linux file systems allow 255. A temporary name
// made from the report's own, like the .u.rpt.Ab12Cd used above, adds 8 characters and would reach
// 258, so such a name could not be created.
TEST(NothingLost, ABaseNameUpToTheSystemsLimitIsReplaced) {
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), kLog);
    const std::string user = std::string(246, 'u') + ".rpt";
    const std::string system = std::string(246, 's') + ".rpt";  // a new one
    test::writeFile(dir.file(user), kOldUser);
    test::RunResult result = test::runBinary({"-U", user, "-S", system}, dir.path);
    ASSERT_EQ(result.status, 0) << result.console;
    EXPECT_TRUE(contains(test::readFile(dir.file(user)), "Ann Lee downloaded 1 files\r\n"));
    EXPECT_TRUE(contains(test::readFile(dir.file(system)), "file.zip"));
    // The expected order is that of a sorted listing: "opus.log", then the s name, then the u
    // name. A leftover temporary file would make the list longer.
    EXPECT_EQ(test::listDirectory(dir.path), (Names{"opus.log", system, user}));
}

#ifndef _WIN32
// A run of the program as user and group 65534 (the usual nobody), from a process that has
// given up root. The build may lie where that user cannot enter (a clone in a directory of
// mode 0700), so a copy of the binary in a directory of its own is run. skipped tells why
// the run could not be made.
struct OtherUserRun {
    test::RunResult result;
    // Must be checked first: when it is not empty, result holds nothing but its defaults.
    std::string skipped;
};

// Forks, so that the child alone gives up root and the test process can go on changing owners and
// modes. The child runs the program and sends back the status, a newline and the console text
// through a pipe. Its own exit code tells how far it got: 255 when it could not change user, 254
// when a path was out of reach, 0 when the result was sent.
OtherUserRun runAsAnotherUser(const Names& arguments, const std::string& cwd) {
    // Shared by all calls in this process: the first call makes the copy, and later ones find it
    // in place.
    static const test::TempDir bin;
    const std::string program = bin.file("calsum");
    if (!test::fileExists(program)) {
        test::writeFile(program, test::readFile(CALSUM_BINARY));
        // Writing the copy does not make it executable, so the mode is set here. The directory
        // needs 0755 as well, or user 65534 could not reach the file inside it.
        if (::chmod(program.c_str(), 0755) != 0 || ::chmod(bin.path.c_str(), 0755) != 0)
            return {{}, "cannot make a copy of the program for user 65534"};
    }
    int channel[2];
    if (::pipe(channel) != 0)
        return {{}, "no pipe"};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        // The order matters: setuid comes last because it gives away the right to change the
        // groups. _exit is used throughout the child so that the parent's exit handlers and static
        // destructors, such as the one of bin, do not run a second time here.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(255);
        // access checks with the real user id, which setuid has changed along with the effective
        // one when called by root. For a directory X_OK means the right to enter it.
        if (::access(program.c_str(), X_OK) != 0 || ::access(cwd.c_str(), X_OK) != 0)
            ::_exit(254);
        const test::RunResult run = test::runBinary(arguments, cwd, {}, {}, {}, program);
        // For example "6\nThe specified ...": the status ends at the first newline, so the console
        // text may hold as many more as it likes.
        const std::string text = std::to_string(run.status) + "\n" + run.console;
        // A pipe may take fewer bytes than offered, so the loop goes on from where the last write
        // stopped.
        for (std::size_t at = 0; at < text.size();) {
            const ssize_t n = ::write(channel[1], text.data() + at, text.size() - at);
            if (n <= 0)
                break;
            at += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string text;
    char block[4096];
    ssize_t n = 0;
    // The loop ends when no process holds the write end any more, which is why the parent closes
    // its own copy first. It also has to come before waitpid: a child with more text than the pipe
    // holds would block in write while the parent waited for it to exit.
    while ((n = ::read(channel[0], block, sizeof block)) > 0)
        text.append(block, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code. The -1 falls through the two checks for 255 and
    // 254 and is reported as a run that gave nothing back.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 255)
        return {{}, "cannot become user 65534 here"};
    if (code == 254)
        return {{}, "user 65534 cannot enter the temporary directory " + bin.path};
    OtherUserRun run;
    const std::size_t end = text.find('\n');
    if (code != 0 || end == std::string::npos)
        return {{}, "the run as user 65534 gave nothing back"};
    run.result.status = std::stoi(text.substr(0, end));
    run.result.console = text.substr(end + 1);
    return run;
}

// Uses lstat, so for a symbolic link it describes the link and not the target. A failure is
// recorded against the test, which then goes on.
struct stat statOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

// Version 2 of the kernel's access ACL: the owner rw, user 65534 r, the group r, mask r.
std::string accessAcl() {
    std::string acl;
    // Appends the lowest bytes of value, least significant first, whatever the byte order of the
    // machine: put(65534, 4) adds FE FF 00 00.
    auto put = [&acl](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) acl.push_back(static_cast<char>(value >> (8 * i)));
    };
    put(2, 4);
    // Each row is a tag, the permission bits and an id, with 0xFFFFFFFF where the tag takes no id.
    // The kernel wants the rows in this order. The last one gives all others nothing, so the list
    // agrees with mode 0640. The whole value is 4 + 5 * 8 = 44 bytes.
    const uint32_t entries[][3] = {
        {0x01, 6, 0xFFFFFFFF}, {0x02, 4, 65534},      {0x04, 4, 0xFFFFFFFF},
        {0x10, 4, 0xFFFFFFFF}, {0x20, 0, 0xFFFFFFFF},
    };
    for (const auto& entry : entries) {
        put(entry[0], 2);
        put(entry[1], 2);
        put(entry[2], 4);
    }
    return acl;
}

// Any failure gives "(none)", whether the attribute is missing or its value exceeds the 256 bytes
// of the buffer, so a comparison fails with readable text.
std::string attribute(const std::string& path, const char* name) {
    char value[256];
    const ssize_t length = ::getxattr(path.c_str(), name, value, sizeof value);
    return length < 0 ? "(none)" : std::string(value, static_cast<std::size_t>(length));
}
#endif

// The run is made as root, which may give the new file to the old owner. The case in which the
// runner may not do that has a test of its own below.
TEST(NothingLost, AReplacedReportKeepsItsOwnerGroupModeAndAttributes) {
#ifdef _WIN32
    GTEST_SKIP() << "owners, groups and extended attributes are POSIX matters";
#else
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), kLog);
    test::writeFile(dir.file("user.bbs"), kOldUser);
    const std::string name = dir.file("user.bbs");
    ASSERT_EQ(::chown(name.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(name.c_str(), 0640), 0);
    const std::string acl = accessAcl();
    // True only if both attributes were stored. A file system that refuses either one still has
    // its owner, group and mode checked; just the attribute checks are left out.
    const bool attributes =
        ::setxattr(name.c_str(), "user.calsum", "kept", 4, 0) == 0 &&
        ::setxattr(name.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
    // The old file still exists while its replacement is being written, so the new one cannot be
    // given the same inode number and a changed number is sure proof of replacement.
    const ino_t before = statOf(name).st_ino;
    test::RunResult result = test::runBinary({"-U", "user.bbs", "-S", "s.rpt"}, dir.path);
    ASSERT_EQ(result.status, 0) << result.console;
    const struct stat after = statOf(name);
    EXPECT_NE(after.st_ino, before);  // replaced, not rewritten
    EXPECT_EQ(after.st_uid, 65534u);
    EXPECT_EQ(after.st_gid, 65534u);
    // With an access ACL the group bits of the mode show the mask. That is r here, so 0640 holds
    // with or without the ACL.
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_TRUE(contains(test::readFile(name), "Ann Lee downloaded 1 files\r\n"));
    if (attributes) {
        EXPECT_EQ(attribute(name, "user.calsum"), "kept");
        EXPECT_EQ(attribute(name, "system.posix_acl_access"), acl);
    } else {
        std::cout << "extended attributes not checked: this file system keeps none\n";
    }
    EXPECT_EQ(test::listDirectory(dir.path), (Names{"opus.log", "s.rpt", "user.bbs"}));
#endif
}

#ifndef _WIN32
// Every output a run makes, each with last week's bytes.
const Names kEveryOutput = {"-U",     "u.rpt",  "-S",     "s.rpt",     "--json",
                            "w.json", "--html", "w.html", "--history", "h.json"};

// Each file holds its own name, so swapped contents would show. The lock file is made in advance,
// so that a file of that name after the run is not a new entry in the listing.
void writeLastWeeks(const std::string& directory) {
    for (const char* name : {"u.rpt", "s.rpt", "w.json", "w.html", "h.json.lock"})
        test::writeFile(directory + "/" + name, std::string("last week's ") + name);
    test::writeFile(directory + "/h.json", "");  // an empty history
}
#endif

// When no new file can take a report's place, the report may be written over in place, but not
// before everything else has succeeded. The history has no such fallback and makes the run fail
// instead.
TEST(NothingLost, AReportThatCannotBeReplacedIsRewrittenOnlyAtTheEnd) {
#ifdef _WIN32
    GTEST_SKIP() << "a read-only directory and owners need POSIX users (Wine runs as one)";
#else
    if (::geteuid() != 0)
        GTEST_SKIP() << "the test runs the program as another user, which needs root";
    const std::string historyNotWritten =
        "The specified history file could not be written.\nFile specified:\nh.json.\n\nReason: ";
    // The directory belongs to root. With mode 0755 the other user can neither create nor rename
    // in it; with 0777 that user can, but cannot hand the new file to root. In the later failure,
    // u.rpt/x runs through a plain file, so the system report cannot be opened.
    struct Case {
        const char* what;
        mode_t directoryMode;
        Names arguments;
        int status;
        bool rewritten;  // else every file is as it was
        std::string consoleEnd;
    } cases[] = {
        // The other user may write every file but make no file beside them.
        {"a read-only directory", 0755, {"-U", "u.rpt", "-S", "s.rpt"}, 0, true, ""},
        // ... nor give a new file the files' owner, root.
        {"an owner the runner cannot give", 0777, {"-U", "u.rpt", "-S", "s.rpt"}, 0, true, ""},
        // Every failure before the end leaves the reports as they were.
        {"a later failure", 0755, {"-U", "u.rpt", "-S", "u.rpt/x"}, 6, false, ""},
        // A history is never rewritten in place: a full disk would cut every period off.
        {"the history in a read-only directory", 0755, kEveryOutput, 6, false,
         historyNotWritten + "Permission denied.\n\n"},
        {"the history with an owner the runner cannot give", 0777, kEveryOutput, 6, false,
         historyNotWritten + "Operation not permitted.\n\n"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::writeFile(dir.file("opus.log"), kLog);
        writeLastWeeks(dir.path);
        // With 0666 the other user can write each file itself, which leaves the directory or the
        // owner as the sole obstacle. It must happen before the state is recorded.
        for (const std::string& name : test::listDirectory(dir.path))
            ASSERT_EQ(::chmod(dir.file(name).c_str(), 0666), 0);
        ASSERT_EQ(::chmod(dir.path.c_str(), c.directoryMode), 0);
        const Contents before = test::directoryState(dir.path);
        const OtherUserRun run = runAsAnotherUser(c.arguments, dir.path);
        // Skipping inside the loop ends the whole test, not just this case, since the other cases
        // would meet the same obstacle.
        if (!run.skipped.empty())
            GTEST_SKIP() << run.skipped;
        EXPECT_EQ(run.result.status, c.status) << c.what << "\n" << run.result.console;
        EXPECT_TRUE(endsWith(run.result.console, c.consoleEnd)) << c.what << "\n"
                                                                << run.result.console;
        if (!c.rewritten) {
            EXPECT_EQ(test::directoryState(dir.path), before) << c.what;
            continue;
        }
        // The same inode number before and after proves that the file was rewritten in place, the
        // opposite of what the test for root expects. Owner and mode then stay as they were.
        const struct stat after = statOf(dir.file("u.rpt"));
        EXPECT_TRUE(
            endsWith(before.at("u.rpt"), " inode " + std::to_string(after.st_ino) + " links 1"))
            << c.what;
        EXPECT_EQ(after.st_uid, 0u) << c.what;
        EXPECT_EQ(after.st_mode & 07777, 0666u) << c.what;
        EXPECT_TRUE(contains(test::readFile(dir.file("u.rpt")), "Ann Lee downloaded 1 files\r\n"))
            << c.what;
        EXPECT_TRUE(contains(test::readFile(dir.file("s.rpt")), "file.zip")) << c.what;
        // The bytes differ by design, so only the number of names is compared: no temporary file
        // was added and no file was lost.
        EXPECT_EQ(test::listDirectory(dir.path).size(), before.size()) << c.what;
    }
#endif
}

#ifndef _WIN32
// A file system mounted for the test on a path of its own, gone with the test.
struct Mount {
    std::string path;
    bool mounted = false;
    // A failed mount throws nothing. It leaves mounted false, so the caller has to look at it
    // before relying on the file system.
    Mount(const std::string& source, const std::string& target, const char* type,
          unsigned long flags, const char* options)
        : path(target),
          mounted(::mount(source.c_str(), target.c_str(), type, flags, options) == 0) {}
    // MNT_DETACH takes the mount out of the tree at once even when something still uses it, so the
    // directory below can be removed afterwards.
    ~Mount() {
        if (mounted)
            ::umount2(path.c_str(), MNT_DETACH);
    }
    // A copy would unmount the same path a second time, so the tests keep these objects behind
    // unique_ptr.
    Mount(const Mount&) = delete;
    Mount& operator=(const Mount&) = delete;
};

// Fills the file system that holds directory until only pages pages of it are free.
bool leaveFree(const std::string& directory, unsigned long pages) {
    const std::string filler = directory + "/filler";
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT, 0600);
    const std::string block(4096, 'x');
    // Runs until a write fails because the disk is full. A short last write is accepted, and the
    // next round then fails.
    while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
    }
    struct statvfs room;
    if (fd < 0 || ::fstatvfs(fd, &room) != 0)
        return false;
    // A filler that ends at 1007616 bytes, with 4 pages of 4096 to free, is cut to 1007616 - 16384
    // = 991232 bytes. The full disk is made first because the space taken by the other files is
    // not known in advance.
    const off_t size = ::lseek(fd, 0, SEEK_END) - static_cast<off_t>(pages * room.f_bsize);
    // The free space is read again after the cut. Unless it is exactly the number asked for, the
    // result is false and the caller skips, since the case depends on which output runs out of
    // space.
    const bool done = size >= 0 && ::ftruncate(fd, size) == 0 && ::fstatvfs(fd, &room) == 0 &&
                      room.f_bavail == pages;
    return ::close(fd) == 0 && done;
}
#endif

// Fails a run at two stages. While the new files are still being written, no old file may change.
// Once the renames have begun, the files already in place stay replaced, and the message must name
// them.
TEST(NothingLost, AllOutputsOrNone) {
#ifdef _WIN32
    GTEST_SKIP() << "mounts are POSIX's";
#else
    if (::geteuid() != 0)
        GTEST_SKIP() << "a file system of its own, and a bind mount, need root";
    struct Case {
        const char* what;
        // Mounts what the case needs on the board's directory: false when it cannot.
        bool (*prepare)(const test::TempDir& dir, std::vector<std::unique_ptr<Mount>>& mounts);
        std::string consoleEnd;
        Names replaced;  // the files the run put in place before its failure
    } cases[] = {
        // New reports and JSON take four pages: the page finds the disk full.
        {"a full disk after the reports and the JSON, with the page and the history",
         [](const test::TempDir& dir, std::vector<std::unique_ptr<Mount>>& mounts) {
             // The mount covers the directory, so the files are made after it; any made earlier
             // would be hidden. The size of 1 MiB keeps the filling short.
             mounts.push_back(std::make_unique<Mount>("calsum", dir.path, "tmpfs", 0, "size=1m"));
             if (!mounts.back()->mounted)
                 return false;
             test::writeFile(dir.file("opus.log"), kLog);
             writeLastWeeks(dir.path);
             return leaveFree(dir.path, 4);
         },
         "The specified HTML file could not be written.\nFile specified:\nw.html.\n\n"
         "Reason: No space left on device.\n\n",
         {}},
        // A rename over a mount point fails when the user report is in place already.
        {"a rename that fails after another",
         [](const test::TempDir& dir, std::vector<std::unique_ptr<Mount>>& mounts) {
             test::writeFile(dir.file("opus.log"), kLog);
             writeLastWeeks(dir.path);
             // An empty file to serve as the source of the bind mount. Mounted over s.rpt it turns
             // that name into a mount point, which rename refuses with "Device or resource busy".
             test::writeFile(dir.file("filler"), "");
             mounts.push_back(
                 std::make_unique<Mount>(dir.file("filler"), dir.file("s.rpt"), "", MS_BIND, ""));
             return mounts.back()->mounted;
         },
         "The specified system report could not be written.\nFile specified:\ns.rpt.\n\n"
         "Reason: Device or resource busy.\n\nFiles already replaced by this run:\nu.rpt\n\n",
         {"u.rpt"}},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        // Declared after dir and therefore destroyed before it, so on a skip too the mounts are
        // gone when the directory is cleared away.
        std::vector<std::unique_ptr<Mount>> mounts;
        if (!c.prepare(dir, mounts))
            GTEST_SKIP() << "cannot mount here: " << c.what;
        // Taken after the mounts, so s.rpt is recorded as it appears through the bind mount and
        // compared in the same condition.
        const Contents before = test::directoryState(dir.path);
        const test::RunResult result = test::runBinary(kEveryOutput, dir.path);
        EXPECT_EQ(result.status, 6) << c.what;
        EXPECT_TRUE(endsWith(result.console, c.consoleEnd)) << c.what << "\n" << result.console;
        const Contents after = test::directoryState(dir.path);
        EXPECT_EQ(test::listDirectory(dir.path).size(), before.size()) << c.what;
        // Walks the old names, so a lost file is found. The equal count above, together with this,
        // rules out additional ones.
        for (const auto& [name, state] : before) {
            const bool replaced =
                std::find(c.replaced.begin(), c.replaced.end(), name) != c.replaced.end();
            // The recorded state of a file includes its bytes, so the new report's text can be
            // looked for in it directly. For the others "(gone)" stands in for a missing name,
            // because at would throw.
            if (replaced)
                EXPECT_TRUE(contains(after.at(name), "Ann Lee downloaded 1 files\r\n")) << name;
            else
                EXPECT_EQ(after.count(name) ? after.at(name) : "(gone)", state) << c.what << name;
        }
        mounts.clear();  // the bind mount first
    }
#endif
}

TEST(NothingLost, AWriteOverTheFileSizeLimitFailsAndLeavesNothing) {
#ifdef _WIN32
    GTEST_SKIP() << "ulimit -f is POSIX's";
#else
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), kLog);
    test::writeFile(dir.file("u.rpt"), kOldUser);
    test::writeFile(dir.file("s.rpt"), kOldSystem);
    struct rlimit limit;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
    // below.
    const rlimit small{512, limit.rlim_max};  // inherited by the run, as ulimit -f sets it
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    test::RunResult result = test::runBinary({"-U", "u.rpt", "-S", "s.rpt"}, dir.path);
    // Restored before the results are checked, because the limit also binds this test process and
    // everything it writes later.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    // Writing past the limit raises SIGXFSZ, which by default kills the process. An ordinary
    // status 6 with a message shows that the run survived it and handled the failed write.
    EXPECT_EQ(result.status, 6);
    EXPECT_TRUE(endsWith(result.console,
                         "The specified user report could not be written.\nFile specified:\n"
                         "u.rpt.\n\nReason: File too large.\n\n"))
        << result.console;
    EXPECT_EQ(test::listDirectory(dir.path), (Names{"opus.log", "s.rpt", "u.rpt"}));
    EXPECT_EQ(test::readFile(dir.file("u.rpt")), kOldUser);
    EXPECT_EQ(test::readFile(dir.file("s.rpt")), kOldSystem);
#endif
}

// A log that grows while both runs read it keeps the two runs overlapping.
std::string longLog(int callers) {
    std::string log = "+ 22 Jun 08:00:00 OPUS Begin, v1.03\n";
    // Three lines for each caller, so 60000 callers make 180001 lines with the opening one. Names
    // repeat after 300 and files after 400: caller 300 is Caller0 again, but takes F300.ZIP. The
    // log is long while the lists in the reports stay bounded.
    for (int i = 0; i < callers; ++i) {
        std::string name = "Caller" + std::to_string(i % 300) + " Lee";
        log += "+ 22 Jun 09:00:00 OPUS " + name + " calling\n";
        log += "= 22 Jun 09:01:00 OPUS DL-Z F" + std::to_string(i % 400) + ".ZIP\n";
        log += "+ 22 Jun 09:05:00 OPUS " + name + " off-line. Calls=4, Len=5, Today=5\n";
    }
    return log;
}

TEST(NothingLost, TwoRunsAtOnceEachLeaveAWholeReport) {
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), longLog(60000));
    // What each run writes on its own.
    std::string alone[2];
    // The titles are the one difference between the two runs. Without them both reports would be
    // the same and a mixture could not be told from a whole one.
    const char* titles[2] = {"First run", "Second run"};
    for (int i = 0; i < 2; ++i) {
        test::TempDir solo;
        // Each solo run reads a copy of the same log in a directory of its own, so its report is
        // the exact text that the shared directory may hold later. This relies on reports that
        // depend on the log and the options, not on the directory or the hour.
        test::writeFile(solo.file("opus.log"), test::readFile(dir.file("opus.log")));
        ASSERT_EQ(
            test::runBinary({"-U", "u.rpt", "-S", "s.rpt", "-T", titles[i]}, solo.path).status, 0);
        alone[i] = test::readFile(solo.file("u.rpt"));
    }
    ASSERT_NE(alone[0], alone[1]);
    // Both runs are started before either is waited for; finishing the first inside the start loop
    // would put them one after the other.
    test::StartedRun runs[2];
    for (int i = 0; i < 2; ++i)
        runs[i] = test::startBinary({"-U", "u.rpt", "-S", "s.rpt", "-T", titles[i]}, dir.path);
    for (test::StartedRun& run : runs) EXPECT_EQ(test::finishBinary(run).status, 0);
    const std::string user = test::readFile(dir.file("u.rpt"));
    // Which run finishes last is open, so either report will do. One that is cut short or mixed
    // from both equals neither.
    EXPECT_TRUE(user == alone[0] || user == alone[1]);
    EXPECT_EQ(test::listDirectory(dir.path), (Names{"opus.log", "s.rpt", "u.rpt"}));
}

#ifndef _WIN32
// The files a running process has open in directory, other than its log: the new reports.
// Unnamed ones (O_TMPFILE) show as "#inode (deleted)".
struct OpenOutputs {
    int count = 0;
    // Stays true when nothing was found, so it means something only together with a count above
    // zero.
    bool allUnnamed = true;
};

OpenOutputs openOutputs(std::intptr_t pid, const std::string& directory) {
    OpenOutputs outputs;
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    for (const std::string& fd : test::listDirectory(fds)) {
        char target[4096];
        // readlink adds no terminating zero, so the length is needed to build the name. It is -1
        // if the descriptor was closed after the listing; the name is then empty and the prefix
        // test passes over it.
        const ssize_t length = ::readlink((fds + "/" + fd).c_str(), target, sizeof target);
        const std::string name(target, static_cast<std::size_t>(std::max<ssize_t>(length, 0)));
        // rfind with position 0 can match at the start only, so this asks whether the name begins
        // with the directory. That skips the console, libraries and anything else open elsewhere.
        if (name.rfind(directory + "/", 0) != 0 || name == directory + "/opus.log")
            continue;
        ++outputs.count;
        outputs.allUnnamed = outputs.allUnnamed && endsWith(name, " (deleted)");
    }
    return outputs;
}
#endif

TEST(NothingLost, AnInterruptedRunKeepsTheOldReportsAndLeavesNoTemporaryFile) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX signals and FIFOs; the Ctrl-C handler has a test of its own";
#else
    // SIGKILL cannot be caught: only a new file without a name leaves nothing behind.
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGKILL}) {
        test::TempDir dir;
        // The log is a FIFO, so the test decides how much the run can read and when the log ends.
        // Opening either end waits for the other, which also brings the two processes together.
        ASSERT_EQ(::mkfifo(dir.file("opus.log").c_str(), 0600), 0);
        test::writeFile(dir.file("u.rpt"), kOldUser);
        test::writeFile(dir.file("s.rpt"), kOldSystem);
        test::StartedRun run = test::startBinary({"-U", "u.rpt", "-S", "s.rpt"}, dir.path);
        // The writer end stays open, so the run waits in the middle of the log.
        int log = ::open(dir.file("opus.log").c_str(), O_WRONLY);
        ASSERT_GE(log, 0);
        ASSERT_EQ(::write(log, kLog.data(), kLog.size()), static_cast<ssize_t>(kLog.size()));
        // Both new reports are open once the files are.
        OpenOutputs outputs;
        // Polls for at most 3000 * 10 ms = 30 seconds and stops as soon as two outputs are open.
        // Killed sooner, the run might have had no new files to leave behind, and the test would
        // prove nothing.
        for (int wait = 0; wait < 3000 && (outputs = openOutputs(run.pid, dir.path)).count < 2;
             ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(outputs.count, 2);
        // The run is in the middle of the log once it has read what was written so far.
        int unread = 1;
        // FIONREAD gives the bytes still waiting in the FIFO. If the call fails, unread keeps its
        // 1 and the assertion after the loop stops the test.
        for (int wait = 0; wait < 3000 && ::ioctl(log, FIONREAD, &unread) == 0 && unread > 0;
             ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(unread, 0);
        ::kill(static_cast<pid_t>(run.pid), signalNumber);
        test::RunResult result = test::finishBinary(run);
        ::close(log);
        // The usual shell convention: SIGTERM, 15, gives 143 and SIGKILL, 9, gives 137. An
        // interrupted run must not look like a finished one.
        EXPECT_EQ(result.status, 128 + signalNumber);
        // After SIGKILL the program has no chance to remove a named file, so the listing below
        // would fail where files without a name are not available. The other signals are held to
        // it in either case.
        if (signalNumber == SIGKILL && !outputs.allUnnamed) {
            std::cout << "SIGKILL leaves named temporary files here: no O_TMPFILE\n";
            continue;
        }
        EXPECT_EQ(test::listDirectory(dir.path), (Names{"opus.log", "s.rpt", "u.rpt"}));
        EXPECT_EQ(test::readFile(dir.file("u.rpt")), kOldUser);
        EXPECT_EQ(test::readFile(dir.file("s.rpt")), kOldSystem);
    }
#endif
}

// A newly opened file gets the lowest free descriptor. If 1 is closed at the start, the next file
// opened becomes 1, and text meant for the console would be written into it.
TEST(NothingLost, ARunWithClosedStandardDescriptorsKeepsTheConsoleOutOfItsFiles) {
    // With 1 and 2 closed the log and the first report would take their places.
    const std::vector<std::vector<int>> cases = {{0}, {1}, {2}, {1, 2}, {0, 1, 2}};
    for (const std::vector<int>& closed : cases) {
        test::TempDir dir;
        test::writeFile(dir.file("opus.log"), kLog);
        test::RunResult result =
            test::runBinary({"-U", "u.rpt", "-S", "s.rpt"}, dir.path, {}, closed);
        const std::string what = "closed " + std::to_string(closed.size());
        EXPECT_EQ(result.status, 0) << what;
        for (const char* report : {"u.rpt", "s.rpt"}) {
            const std::string text = test::readFile(dir.file(report));
            // Two pieces of console text, one of progress and one of error, stand for anything
            // that could stray into a report.
            EXPECT_EQ(text.find("Working on line"), std::string::npos) << what;
            EXPECT_EQ(text.find("Unable to open"), std::string::npos) << what;
            // The report must begin with these 10 characters, so text written ahead of it is
            // caught whatever it says.
            EXPECT_EQ(text.substr(0, 10), "CalSum -- ") << what;
        }
        EXPECT_EQ(test::listDirectory(dir.path), (Names{"opus.log", "s.rpt", "u.rpt"})) << what;
    }
}

}  // namespace
}  // namespace calsum
