// Whole runs that fill the tables: the caller table, the file table and one caller's
// download list. The run stops reading (or stops listing) and still reports; raised limits
// let a busy month through.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace calsum {
namespace {

using test::contains;
using test::endsWith;

const std::vector<std::string> kArguments = {"-U", "user.rpt", "-S", "system.rpt"};
const std::string kEarlyStop = "\nProgram ended early. Not enough room to process the input file\n";
const std::string kReasonableCount =
    ", try editing your logfile to a smaller size, say a week's worth\n";
const std::string kRaiseCallers = "Raise the limit with --max-callers N, up to 32000.\n";
const std::string kRaiseFiles = "Raise the limit with --max-files N, up to 32000.\n";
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
    const std::string stopLine = logLine('+', caller(399) + " calling");
    log += stopLine + logLine('+', caller(399) + " off-line. Calls=2, Len=5, Today=5");
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), test::crlf(log));
    test::RunResult result = test::runBinary(kArguments, dir.path);
    EXPECT_EQ(result.status, 0);
    // The line is printed as read, its own line end included.
    EXPECT_TRUE(endsWith(result.standardOutput,
                         "Not able to process past user 399.\nStopped at:\n" + stopLine + "\n" +
                             kRaiseCallers + kEarlyStop + "Processed 799 lines" + kReasonableCount))
        << result.standardOutput;

    const std::string user = test::readFile(dir.file("user.rpt"));
    EXPECT_EQ(countLinesStartingWith(user, "Caller K"), 399u);
    EXPECT_NE(user.find("\r\nCaller K398    "), std::string::npos);
    EXPECT_EQ(user.find("Caller K399"), std::string::npos);
    // The 400th logon is not counted; slot 399 stays empty inside the range.
    EXPECT_NE(user.find("Totals:                1995   399     ---     5.00"), std::string::npos);
    EXPECT_NE(user.find("(Incomplete logons:  1)"), std::string::npos);
    EXPECT_NE(result.console.find("\nProcessed 399 users\n"), std::string::npos);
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
                             logLine('=', "DL-Z F499.ZIP") + "\n" + kRaiseFiles + kEarlyStop +
                             "Processed 505 lines" + kReasonableCount))
        << result.standardOutput;
    EXPECT_NE(result.console.find("\nProcessed 499 file transfers\n"), std::string::npos);

    const std::string system = test::readFile(dir.file("system.rpt"));
    EXPECT_EQ(countLinesStartingWith(system, "f"), 498u);
    EXPECT_NE(system.find("\r\nf498.zip "), std::string::npos);
    EXPECT_EQ(system.find("f499.zip"), std::string::npos);
    EXPECT_TRUE(endsWith(system, "\r\n\f "));
    const std::string user = test::readFile(dir.file("user.rpt"));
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

// With --quiet, cron mail gets one line per caller past the list instead of one per download.
TEST(TableLimits, QuietRunsSumUpTheDownloadsPastTheList) {
    // The counts come in turns, and the summary is in the callers' order.
    std::string log = logLine('+', "Begin, v1.03b") + logLine('+', "Dee Lowe calling");
    for (int file = 1; file <= 202; ++file) log += logLine('=', "DL-X " + fileName('D', file % 7));
    log += logLine('+', "Dee Lowe off-line. Calls=4, Len=60, Today=60");
    log += logLine('+', "Bo\x1b Ray calling");
    for (int file = 1; file <= 201; ++file) log += logLine('=', "DL-X " + fileName('B', file % 7));
    log += logLine('+', "Bo\x1b Ray off-line. Calls=2, Len=5, Today=5");
    log += logLine('+', "Dee Lowe calling");
    log += logLine('=', "DL-X " + fileName('D', 1));
    log += logLine('+', "Dee Lowe off-line. Calls=5, Len=6, Today=6");
    const std::string past = "Users downloads past user ";
    const std::string reported = " will not be reported.\n";
    struct Case {
        std::vector<std::string> extra;
        std::string tail;  // of standard output
    };
    const Case cases[] = {
        {{},
         past + "201" + reported + past + "202" + reported + past + "201" + reported + past +
             "203" + reported},
        {{"--quiet"},
         "Downloads past the 200th of Dee Lowe will not be listed: 3.\n"
         "Downloads past the 200th of Bo? Ray will not be listed: 1.\n"},
        {{"--quiet", "-U", "nul"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.extra));
        test::TempDir dir;
        test::writeFile(dir.file("opus.log"), test::crlf(log));
        std::vector<std::string> arguments = kArguments;
        arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
        test::RunResult result = test::runBinary(arguments, dir.path);
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(endsWith(result.standardOutput, c.tail)) << result.standardOutput;
        if (c.extra.empty())
            EXPECT_EQ(countLinesStartingWith(result.standardOutput, past), 4u);
        else
            EXPECT_EQ(result.standardOutput, c.tail);
    }
}

}  // namespace
// The outputs of one run in dir: both reports, standard output and the status.
std::string runOutputs(const test::TempDir& dir, std::vector<std::string> extra) {
    std::vector<std::string> arguments = kArguments;
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const test::RunResult result = test::runBinary(arguments, dir.path);
    return std::to_string(result.status) + "\n" + result.standardOutput + result.console +
           test::readFile(dir.file("user.rpt")) + test::readFile(dir.file("system.rpt"));
}

// 399 callers and 498 files fill today's tables to the last slot without stopping, so any
// raised limit must leave every byte as it was.
TEST(TableLimits, ALogThatFitsGivesTheSameBytesAtAnyLimit) {
    std::string log;
    for (int i = 0; i < 399; ++i) {
        log += logLine('+', caller(i) + " calling");
        if (i < 249)
            log += logLine('=', "DL-Z " + fileName('F', 2 * i)) +
                   logLine('=', "UL-X " + fileName('F', 2 * i + 1));
        log += logLine('+', caller(i) + " off-line. Calls=2, Len=5, Today=5");
    }
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), test::crlf(log));
    const std::string plain = runOutputs(dir, {});
    ASSERT_EQ(plain.find("Program ended early"), std::string::npos);
    const std::vector<std::vector<std::string>> raised = {
        {"--max-callers", "399", "--max-files", "499"},
        {"--max-callers=400", "--max-files=500"},
        {"--max-callers", "32000", "--max-files", "32000"},
        {"--max-files", "07000"},
    };
    for (const std::vector<std::string>& options : raised)
        EXPECT_TRUE(runOutputs(dir, options) == plain) << options[0];  // too long to show
    // The keywords too, against the same configuration without them.
    test::writeFile(dir.file("CALSUM.CFG"), "user user.rpt\nsystem system.rpt\n");
    const std::string configured = runOutputs(dir, {});
    test::writeFile(dir.file("CALSUM.CFG"),
                    "user user.rpt\nsystem system.rpt\nmaxcallers 32000\nmaxfiles 600\n");
    EXPECT_TRUE(runOutputs(dir, {}) == configured);
}

struct ReportRow {
    std::string name;
    std::vector<std::string> fields;  // the columns after the name
    int64_t number(std::size_t column) const { return std::stoll(fields.at(column)); }
};

// The rows of a report's table: lines that start with prefix, the name their first words,
// a number after it (not a heading that starts the same way).
std::vector<ReportRow> rowsOf(const std::string& report, const std::string& prefix, int words) {
    std::vector<ReportRow> rows;
    for (const std::string& line : linesOf(report)) {
        if (line.rfind(prefix, 0) != 0)
            continue;
        std::istringstream in(line);
        ReportRow row;
        for (int word = 0; word < words; ++word) {
            std::string part;
            in >> part;
            row.name += (word > 0 ? " " : "") + part;
        }
        for (std::string field; in >> field;) row.fields.push_back(field);
        if (!row.fields.empty() &&
            row.fields[0].find_first_not_of("0123456789") == std::string::npos)
            rows.push_back(row);
    }
    return rows;
}

// A month of a busy board: 600 callers over 30 days, 900 distinct files, a third of them
// fetched again by the next caller (the same record, counted twice).
std::string busyMonthLog() {
    std::string log = "+ 01 Mar 00:00:00 OPUS Begin, v1.03b\n";
    for (int i = 0; i < 600; ++i) {
        const std::string at = numbered("%02d Mar 10:00:00", 1 + i / 20);
        const auto line = [&at](char kind, const std::string& message) {
            return std::string(1, kind) + " " + at + " OPUS " + message + "\n";
        };
        log += line('+', caller(i) + " calling");
        for (int file = i; file < 900; file += 600) {
            log += line('=', "DL-Z " + fileName('F', file));
            if (file % 3 == 0)
                log += line('=', "DL-X " + fileName('F', file > 0 ? file - 1 : 899));
        }
        log += line(
            '+', caller(i) + " off-line. Calls=1, Len=" + std::to_string(1 + i % 9) + ", Today=9");
    }
    return log;
}

TEST(TableLimits, RaisedLimitsListABusyMonthWhole) {
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), test::crlf(busyMonthLog()));
    const test::RunResult result = test::runBinary(
        {"-U", "user.rpt", "-S", "system.rpt", "--max-callers", "1000", "--max-files=1000"},
        dir.path);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.standardOutput.find("Program ended early"), std::string::npos);

    // Each caller once; the minutes, calls and downloads add up to the totals line.
    const std::string user = test::readFile(dir.file("user.rpt"));
    const std::vector<ReportRow> callers = rowsOf(user, "Caller K", 2);
    std::map<std::string, int> seen;
    int64_t minutes = 0, calls = 0, downloads = 0;
    for (const ReportRow& row : callers) {
        ++seen[row.name];
        minutes += row.number(0);
        calls += row.number(1);
        downloads += row.number(4);
    }
    EXPECT_EQ(callers.size(), 600u);
    EXPECT_EQ(seen.size(), 600u);
    // 600 calls of 1 to 9 minutes in turn (66 rounds of 45 and 1 + 2 + ... + 6), 900
    // downloads and 300 more of files seen before.
    EXPECT_EQ(minutes, 66 * 45 + 21);
    EXPECT_EQ(calls, 600);
    EXPECT_EQ(downloads, 1200);
    const std::vector<ReportRow> totals = rowsOf(user, "Totals:", 1);
    ASSERT_EQ(totals.size(), 1u);
    EXPECT_EQ(totals[0].number(0), minutes);
    EXPECT_EQ(totals[0].number(1), calls);
    EXPECT_EQ(totals[0].number(4), downloads);
    // The last caller but two, whose file is fetched again: its list holds both.
    EXPECT_TRUE(contains(user, "\r\nCaller K597 downloaded 2 files\r\n"));

    // Each file once, its transfers adding up to the downloads line.
    const std::string system = test::readFile(dir.file("system.rpt"));
    const std::vector<ReportRow> files = rowsOf(system, "f", 1);
    std::map<std::string, int> names;
    int64_t transfers = 0;
    for (const ReportRow& row : files) {
        ++names[row.name];
        transfers += row.number(0);
    }
    EXPECT_EQ(files.size(), 900u);
    EXPECT_EQ(names.size(), 900u);
    EXPECT_EQ(transfers, 1200);
    EXPECT_TRUE(contains(system, "\r\n                  Downloads:  1200"));

    // The Begin line takes slot 0, as the first call line always does: 600 callers need
    // room for 601.
    EXPECT_TRUE(contains(test::runBinary({"-U", "user.rpt", "-S", "system.rpt", "--max-callers",
                                          "600", "--max-files=1000"},
                                         dir.path)
                             .standardOutput,
                         "Not able to process past user 600.\nStopped at:\n+ 30 Mar 10:00:00 "
                         "OPUS Caller K599 calling\n\n" +
                             kRaiseCallers));
}

TEST(TableLimits, WithoutRaisedLimitsABusyMonthStopsAsBefore) {
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), test::crlf(busyMonthLog()));
    // The keyword raises the callers' limit; the switch puts it back.
    test::writeFile(dir.file("CALSUM.CFG"),
                    "user user.rpt\nsystem system.rpt\nmaxcallers 32000\nmaxfiles 32000\n");
    const test::RunResult result =
        test::runBinary({"-U", "user.rpt", "-S", "system.rpt", "--max-callers", "399"}, dir.path);
    EXPECT_EQ(result.status, 0);
    // The Begin line takes slot 0. After it, callers 0 to 397 take 398 logons, 398 logoffs
    // and 931 transfer lines (398 + 300 first downloads, 133 + 100 again): the 399th
    // logon is line 1729.
    EXPECT_TRUE(
        endsWith(result.standardOutput,
                 "Not able to process past user 399.\nStopped at:\n+ 20 Mar 10:00:00 OPUS " +
                     caller(398) + " calling\n\n" + kRaiseCallers + kEarlyStop +
                     "Processed 1729 lines" + kReasonableCount))
        << result.standardOutput.substr(result.standardOutput.size() - 300);
    EXPECT_EQ(rowsOf(test::readFile(dir.file("user.rpt")), "Caller K", 2).size(), 398u);
}

TEST(TableLimits, LimitsOutsideTheirRangeAreErrors) {
    const std::string kOneCall = logLine('+', "Begin, v1.03b") + logLine('+', "Ann Bee calling") +
                                 logLine('+', "Ann Bee off-line. Calls=1, Len=3, Today=3");
    struct Case {
        std::vector<std::string> options;
        std::string config;
        std::string screen;  // the option the screen names
    };
    const std::string callers = "--max-callers <number of callers, 399 to 32000>";
    const std::string files = "--max-files <number of files, 499 to 32000>";
    const std::vector<Case> cases = {
        {{"--max-callers", "398"}, "", callers},
        {{"--max-callers=32001"}, "", callers},
        {{"--max-callers", "+600"}, "", callers},
        {{"--max-callers", "100000"}, "", callers},
        {{"--max-callers"}, "", callers},
        {{"--max-files", "498"}, "", files},
        {{"--max-files=6e3"}, "", files},
        {{"--max-files", "-1"}, "", files},
        {{}, "maxcallers 12\n", callers},
        {{}, "maxfiles\n", files},
        {{"--max-files", "900"}, "maxcallers 0x100\n", callers},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::writeFile(dir.file("opus.log"), test::crlf(kOneCall));
        if (!c.config.empty())
            test::writeFile(dir.file("CALSUM.CFG"), "user user.rpt\nsystem s.rpt\n" + c.config);
        std::vector<std::string> arguments = kArguments;
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const test::RunResult result = test::runBinary(arguments, dir.path);
        const std::string option = c.screen.substr(0, c.screen.find(' '));
        EXPECT_EQ(result.status, 5) << c.config;
        EXPECT_TRUE(contains(result.console, "Error on the command line:    " + option +
                                                 "\nCorrect usage: " + c.screen + "\n\n"))
            << result.console;
        EXPECT_FALSE(test::fileExists(dir.file("user.rpt")));
    }
    // A switch with a value it takes mends the keyword's.
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), test::crlf(kOneCall));
    test::writeFile(dir.file("CALSUM.CFG"), "user user.rpt\nsystem s.rpt\nmaxcallers 12\n");
    EXPECT_EQ(test::runBinary({"--max-callers", "400"}, dir.path).status, 0);
}

}  // namespace calsum
