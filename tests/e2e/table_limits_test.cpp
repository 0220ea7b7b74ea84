// Whole runs that fill the fixed tables: the caller table, the file table and one
// caller's download list. The run stops reading (or stops listing) and still reports.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace calsum {
namespace {

using test::contains;
using test::endsWith;

// Generates logs just large enough to overflow one table, runs the program on them and checks both
// the closing messages and the finished reports. Small builders produce log lines, caller names
// and file names with fixed-width numbers, and the tests join them, convert the line ends and
// write the result as opus.log. The expected line counts follow from the exact number and order of
// generated lines, so adding or moving a line in a generator changes the numbers in the
// assertions. Line helpers then split a report to count or collect its entries.
const std::vector<std::string> kArguments = {"-U", "user.rpt", "-S", "system.rpt"};
// Followed in the output by "Processed N lines" and one of the two closings below, which the line
// count selects.
const std::string kEarlyStop = "\nProgram ended early. Not enough room to process the input file\n";
const std::string kReasonableCount =
    ", try editing your logfile to a smaller size, say a week's worth\n";
const std::string kFarTooMany =
    " which is far too many lines.\nPlease edit your logfile to a reasonable size.\n";

// Ends in a bare newline; the tests pass the whole log through test::crlf before writing it. The
// time is the same on each line, so call lengths come from the Len figure given in the message.
std::string logLine(char kind, const std::string& message) {
    return std::string(1, kind) + " 22 Jun 10:00:00 OPUS " + message + "\n";
}

// The format must take exactly one int. Results over 31 characters would be cut by the buffer.
std::string numbered(const char* format, int number) {
    char text[32];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

std::string caller(int number) {
    // Three digits keep the names equally long, so a search for K399 cannot hit a longer number.
    return numbered("Caller K%03d", number);
}

std::string fileName(char letter, int number) {
    // The letter goes in front of the padded number: 'F' and 7 give F007.ZIP.
    return numbered("%03d.ZIP", number).insert(0, 1, letter);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // getline removes only the newline, so the carriage return of a CRLF file is dropped here.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::size_t countLinesStartingWith(const std::string& text, const std::string& prefix) {
    std::size_t count = 0;
    // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
    for (const std::string& line : linesOf(text))
        if (line.rfind(prefix, 0) == 0)
            ++count;
    return count;
}

// 400 callers from the first line on, each with one call of 5 minutes; the 400th
// "calling" line is line 799 and the table stops there.
TEST(TableLimits, FourHundredthCallerStopsTheInput) {
    std::string log;
    for (int i = 0; i < 399; ++i) {
        log += logLine('+', caller(i) + " calling");
        log += logLine('+', caller(i) + " off-line. Calls=2, Len=5, Today=5");
    }
    // Kept apart because the program quotes this line when it stops. The off-line line added after
    // it is never reached.
    const std::string stopLine = logLine('+', caller(399) + " calling");
    log += stopLine + logLine('+', caller(399) + " off-line. Calls=2, Len=5, Today=5");
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), test::crlf(log));
    test::RunResult result = test::runBinary(kArguments, dir.path);
    EXPECT_EQ(result.status, 0);
    // The line is printed as read, its own line end included.
    EXPECT_TRUE(endsWith(result.standardOutput,
                         "Not able to process past user 399.\nStopped at:\n" + stopLine + "\n" +
                             kEarlyStop + "Processed 799 lines" + kReasonableCount))
        << result.standardOutput;

    const std::string user = test::readFile(dir.file("user.rpt"));
    EXPECT_EQ(countLinesStartingWith(user, "Caller K"), 399u);
    EXPECT_NE(user.find("\r\nCaller K398    "), std::string::npos);
    EXPECT_EQ(user.find("Caller K399"), std::string::npos);
    // The 400th logon is not counted; slot 399 stays empty inside the range.
    EXPECT_NE(user.find("Totals:                1995   399     ---     5.00"), std::string::npos);
    // Callers before K399 have both of their lines; K399's logoff lies beyond the stop.
    EXPECT_NE(user.find("(Incomplete logons:  1)"), std::string::npos);
    EXPECT_NE(result.console.find("\nProcessed 399 users\n"), std::string::npos);
    // The system report is still completed to its final form feed after an early stop.
    EXPECT_TRUE(endsWith(test::readFile(dir.file("system.rpt")), "\r\n\f "));
}

// Three callers download 200, 200 and 99 distinct files; the 499th file needs candidate
// slot 499. `filler` lines that the driver ignores come first.
std::string fullFileTableLog(int filler) {
    std::string log;
    for (int i = 0; i < filler; ++i) log += "x filler line\n";
    log += logLine('+', "Begin, v1.03b");
    const char* names[] = {"Ada One", "Ben Two", "Cat Six"};
    for (int file = 1; file <= 499; ++file) {
        // True for files 1, 201 and 401. At 201, names[0] logs off and names[1] logs on; at 401,
        // names[1] and names[2]. Changing callers keeps each at 200 downloads or fewer, so the
        // file table fills without any caller's own list overflowing.
        if (file % 200 == 1) {
            if (file > 1)
                log += logLine('+', std::string(names[file / 200 - 1]) +
                                        " off-line. Calls=9, Len=30, Today=30");
            log += logLine('+', std::string(names[file / 200]) + " calling");
        }
        log += logLine('=', "DL-Z " + fileName('F', file));
    }
    return log + logLine('+', "Cat Six off-line. Calls=9, Len=30, Today=30");
}

TEST(TableLimits, FileTableStopsAtCandidateSlot499) {
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), test::crlf(fullFileTableLog(0)));
    test::RunResult result = test::runBinary(kArguments, dir.path);
    EXPECT_EQ(result.status, 0);
    // Begin, 3 logons, 2 logoffs and 499 transfer lines.
    EXPECT_TRUE(endsWith(result.standardOutput,
                         "Not able to continue processing file transfers past 499.\n"
                         "Last line was:\n" +
                             logLine('=', "DL-Z F499.ZIP") + "\n" + kEarlyStop +
                             "Processed 505 lines" + kReasonableCount))
        << result.standardOutput;
    // The transfer that found no room is counted here, though the system report lists only the 498
    // files before it.
    EXPECT_NE(result.console.find("\nProcessed 499 file transfers\n"), std::string::npos);

    const std::string system = test::readFile(dir.file("system.rpt"));
    EXPECT_EQ(countLinesStartingWith(system, "f"), 498u);
    EXPECT_NE(system.find("\r\nf498.zip "), std::string::npos);
    EXPECT_EQ(system.find("f499.zip"), std::string::npos);
    EXPECT_TRUE(endsWith(system, "\r\n\f "));
    const std::string user = test::readFile(dir.file("user.rpt"));
    // Cat Six starts at file 401, and 401 to 498 are 98 files; the 99th download is the one that
    // did not fit.
    EXPECT_NE(user.find("\r\nCat Six downloaded 98 files\r\n"), std::string::npos);
    EXPECT_TRUE(endsWith(user, "\r\n\f"));
}

TEST(TableLimits, ClosingTextDependsOnTheLineCount) {
    struct Case {
        // Added to the 505 lines read without filler: 5495 gives 6000, the last count with the
        // mild closing, and 5496 gives 6001, the first with the stern one.
        int filler;
        std::string count;
        std::string closing;
    };
    const std::vector<Case> cases = {
        {5495, "Processed 6000 lines", kReasonableCount},
        {5496, "Processed 6001 lines", kFarTooMany},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::writeFile(dir.file("opus.log"), test::crlf(fullFileTableLog(c.filler)));
        test::RunResult result = test::runBinary(kArguments, dir.path);
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(endsWith(result.standardOutput, kEarlyStop + c.count + c.closing))
            << result.standardOutput.substr(result.standardOutput.size() - 200);
    }
}

// The 201st download of one caller is counted but has no room in the caller's list.
TEST(TableLimits, TwoHundredFirstDownloadIsNotListed) {
    std::string log = logLine('+', "Begin, v1.03b") + logLine('+', "Dee Lowe calling");
    // A single caller takes all the files, so the caller's list overflows while the file table,
    // with 201 entries, still has room.
    for (int file = 1; file <= 201; ++file) log += logLine('=', "DL-X " + fileName('G', file));
    log += logLine('+', "Dee Lowe off-line. Calls=4, Len=60, Today=60");
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), test::crlf(log));
    test::RunResult result = test::runBinary(kArguments, dir.path);
    EXPECT_EQ(result.status, 0);
    const std::string warning = "Users downloads past user 201 will not be reported.\n";
    // The warning ends the output with no early-stop text after it: here the input is read to its
    // end.
    EXPECT_TRUE(endsWith(result.standardOutput, "(no title specified)\n" + warning))
        << result.standardOutput;

    const std::string user = test::readFile(dir.file("user.rpt"));
    // The heading gives the full count of 201, one more than the names listed beneath it.
    EXPECT_NE(user.find("\r\nDee Lowe downloaded 201 files\r\n" + std::string(30, '-') + "\r\n"),
              std::string::npos);
    std::vector<std::string> listed;
    for (const std::string& line : linesOf(user))
        if (line.rfind("   g", 0) == 0)
            listed.push_back(line);
    std::vector<std::string> expected;
    for (int file = 1; file <= 200; ++file)
        expected.push_back("   " + numbered("g%03d.zip", file) + std::string(27, ' '));
    EXPECT_EQ(listed, expected);
    // Only the caller's list is short; the system report still has the 201st file.
    EXPECT_NE(test::readFile(dir.file("system.rpt")).find("\r\ng201.zip "), std::string::npos);
}

}  // namespace
}  // namespace calsum
