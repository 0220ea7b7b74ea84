// Whole runs of the built program on small logs: both reports byte for byte, the console
// and standard output texts, the exit statuses and the files left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace calsum {
namespace {

using test::contains;
using test::endsWith;

// Pages after the first carry this line alone above their page number, while kBanner adds the
// version line for the first page and the console. A changed wording here therefore moves the
// expected text of both reports and of the console together.
const std::string kDescription = "CalSum -- Generates statistical reports on Opus log files\n";
// Constants at namespace scope are initialised in the order they are defined in this source, so
// kDescription has to stand above this line, and both above the report texts that join them. Moved
// below its user, a constant would be read before it was constructed.
const std::string kBanner = kDescription + "Version 1.0.0\n";
// The runs below put no CALSUM.CFG into their directory, so the notice is expected as a matter of
// course. It goes to standard output, apart from the console text, and PlainReportsAndConsole
// compares it with the whole of that stream.
const std::string kMissingConfig =
    "\n\nUnable to open CALSUM.CFG configuration file\n"
    "Proceeding with command line arguments only.\n";

// Three callers over two days. Ann logs on twice (the second logon releases its slot),
// Cy never logs off, Bob's second download is hidden by the '*' line, and the first
// download keeps only the base name of its DOS path.
const std::string kLog = test::crlf(
    "+ 22 Jun  8:38:02 OPUS Begin, v1.03b\n"
    "+ 22 Jun  8:40:12 OPUS Ann Lee calling\n"
    "+ 22 Jun  8:40:25 OPUS Custom welcome shown\n"
    "= 22 Jun  8:52:40 OPUS DL-Z C:\\FILES\\UTIL\\PKZ101.EXE\n"
    "= 22 Jun  9:31:05 OPUS UL-S NEWS.TXT\n"
    "+ 22 Jun  9:50:00 OPUS Ann Lee off-line. Calls=12, Len=70, Today=70\n"
    "+ 22 Jun 21:40:10 OPUS Bob Cole calling\n"
    "+ 22 Jun 21:41:00 OPUS Matrix charges 25\n"
    "= 22 Jun 21:45:33 OPUS DL-X PKZ101.EXE\n"
    "* 22 Jun 21:50:00 OPUS Event 2: maintenance\n"
    "= 22 Jun 21:51:00 OPUS DL-Y HIDDEN.ZIP\n"
    "+ 22 Jun 21:55:18 OPUS Bob Cole off-line. Calls=1, Len=15, Today=15\n"
    "! 23 Jun  2:00:00 OPUS Carrier lost\n"
    "+ 23 Jun 14:02:11 OPUS Cy Dunn calling\n"
    "+ 23 Jun 14:30:45 OPUS Ann Lee calling\n"
    "= 23 Jun 14:33:00 OPUS DL-S GAMES.ARC\n"
    "+ 23 Jun 14:50:20 OPUS Ann Lee off-line. Calls=13, Len=20, Today=20\n");

// The title given after -T is the one that kTitleLine and the expected console text spell out, so
// the three change together. The file names are relative and land in the temporary directory the
// program is run in.
const std::vector<std::string> kArguments = {"-U",         "user.rpt", "-S",
                                             "system.rpt", "-T",       "Test Board"};

// A run of one character, for the rules under headings and the graph axes. Bulletin mode passes
// another byte for c, and a blank makes the empty inside of a graph row, 24 hours of 3 columns
// being 72.
std::string rule(std::size_t length, char c = '-') {
    return std::string(length, c);
}

// "Test Board" right-aligned in a field of 10 / 2 + 40 characters.
const std::string kTitleLine = "                                   Test Board";

// The last line has no line end, since bulletin mode puts a colour sequence between the heading
// and its end. Plain text adds "\n" where it uses the heading.
const std::string kColumnHeading =
    "User's Name            Total  Calls  Calls  Avg-time  DL   UL  Custom    Net\n"
    "                      minutes  this    to     for              welcome  charges\n"
    "                        this report   date this report";

// Written with bare "\n" and turned into CR LF by test::crlf when compared. Ann's row adds both
// her calls: 70 + 20 = 90 minutes over 2 calls gives 45.00, and her 13 is the Calls= figure of her
// later off-line line. The totals divide 15 + 90 = 105 minutes by all 4 logons, Cy's included,
// which gives 26.25 although Cy has no row.
const std::string kUserReport =
    kBanner + "\n\n" + kTitleLine + "\n" +
    "                    Report of Individual User Activities\n"
    "                    for the period 22 Jun through 23 Jun.\n"
    "                    Produced on  6/5/88  at  09:03:07.\n"
    "\n"
    "\n" +
    kColumnHeading + "\n" + rule(79) + "\n" +
    // The two empty slots (0 after "Begin", 4 released by Ann's second logon) and Cy
    // have no minutes: three incomplete logons, totalCalls not lowered (4 logons).
    "Ann Lee                  90     2      13    45.00     2    1    1        - \n"
    "Bob Cole                 15     1       1    15.00     1    -    -       25 \n" +
    rule(76) + "\n" +
    "Totals:                 105     4     ---    26.25      3   1  ---       25\n"
    "\n"
    "(Incomplete logons:  3)\n"
    "\f\n"
    "\n" +
    kDescription +
    "User Report -- page 2\n"
    "\n"
    "\n"
    "\n"
    "                  Uploads by Users  \n"
    "                  " +
    rule(16) +
    "\n"
    "\n"
    "Filename                         User Name\n" +
    rule(79) + "\n" +
    "news.txt                         Ann Lee                  \n"
    "\n"
    "\n"
    "\f\n"
    "\n" +
    kDescription +
    "User Report -- page 3\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "                     Downloaded Files by User\n"
    "\n"
    // The underline counts the heading's line end too.
    "Ann Lee downloaded 2 files\n" +
    rule(27) + "\n" +
    "   pkz101.exe                         \n"
    "   games.arc                          \n"
    "\n"
    "Bob Cole downloaded 1 files\n" +
    rule(28) + "\n" +
    "   pkz101.exe                         \n"
    "\n"
    "\f";

// Hour capacity 50 * 2 days = 100, so minutes read as percentages. Ann's 70 minutes ending
// at 9:50 put 20 into hour 8 and 50 into hour 9; the other calls stay in their hour.
const std::string kSystemReport =
    kBanner + "\n\n" + kTitleLine + "\n" +
    "      Report for the days 22 Jun through 23 Jun for a total of   2 days.\n"
    "                     Produced on  6/5/88  at  09:03:07\n"
    "\n"
    "\n"
    "                        Percentage of use per hour\n"
    "\n"
    "\n"
    " %\n"
    "100 :                                                                        :\n"
    " 95 :                                                                        :\n"
    " 90 :                                                                        :\n"
    " 85 :                                                                        :\n"
    " 80 :                                                                        :\n"
    " 75 :                                                                        :\n"
    " 70 :                                                                        :\n"
    " 65 :                                                                        :\n"
    " 60 :                                                                        :\n"
    " 55 :                                                                        :\n"
    " 50 :                            *                                           :\n"
    " 45 :                            *                                           :\n"
    " 40 :                            *                                           :\n"
    " 35 :                            *                                           :\n"
    " 30 :                            +                                           :\n"
    " 25 :                            +                                           :\n"
    " 20 :                         +  +              +                            :\n"
    " 15 :                         +  +              +                    +       :\n"
    " 10 :                         +  +              +                    +       :\n"
    "  5 :                         +  +              +                    +       :\n"
    "    +" +
    rule(72) + "+\n" +
    "      0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19 20 21 22 23\n"
    "\n"
    "Statistics based on the board being available for 23.0 hours per day\n"
    "with a total of 50.0 calls possible per hour.\n"
    "\n"
    "\n"
    "Total number of calls:     4     Total minutes BBS was in use:   105 Min.\n"
    "                                 Average call duration       : 26.25 Min.\n"
    // 4 * 26.25 used of 23 * 50 * 2 possible.
    "                                 Utilization of the BBS      :  4.57 %\n"
    "\n"
    "\n"
    "                  File transactions       Average per day\n"
    "                  " +
    rule(39) + "\n" +
    "                  Downloads:    3                1.50\n"
    "                  Uploads  :    1                0.50\n"
    "\n"
    "\n"
    "Number of new calls: 1 \n"
    "Busiest hour was   : 0900\n"
    "\f\n" +
    kDescription +
    "System Report -- page 2\n"
    "\n"
    "\n"
    "                           Number of Minutes called per Hour\n"
    "Minutes\n"
    "  65 :                                                                        :\n"
    "  60 :                                                                        :\n"
    "  55 :                                                                        :\n"
    "  50 :                            *                                           :\n"
    "  45 :                            *                                           :\n"
    "  40 :                            *                                           :\n"
    "  35 :                            *                                           :\n"
    "  30 :                            *                                           :\n"
    "  25 :                            *                                           :\n"
    "  20 :                         *  *              *                            :\n"
    "  15 :                         *  *              *                    *       :\n"
    "  10 :                         *  *              *                    *       :\n"
    "   5 :                         *  *              *                    *       :\n"
    "     +" +
    rule(72) + "+\n" +
    "       0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19 20 21 22 23\n"
    "\n"
    "\f\n" +
    kDescription +
    "System Report -- page 3\n"
    "\n"
    "\n"
    "                         File Download Report\n"
    "          File Name                 # DL's    S     T     X     Y     Z   Other\n" +
    rule(78) + "\n" +
    "games.arc                               1     1     -     -     -     -     - \n"
    "pkz101.exe                              2     -     -     1     -     1     - \n"
    "\n"
    "\f\n"
    "\n"
    "\n" +
    kDescription +
    "System Report -- page 4\n"
    "\n"
    "                             Uploaded Files\n"
    "          File Name                 # UL's    S     T     X     Y     Z   Other\n" +
    rule(78) + "\n" +
    "news.txt                                1     1     -     -     -     -     - \n"
    "\n"
    "\n"
    "                     Transfer methods total\n"
    "                  " +
    rule(29) + "\n" +
    "                  SEAlink  download/upload:   2\n"
    "                  Telink   download/upload:   0\n"
    "                  Xmodem   download/upload:   1\n"
    "                  Ymodem   download/upload:   0\n"
    "                  Zmodem   download/upload:   1\n"
    "                  External download/upload:   0\n"
    "\n"
    "\f ";

// Joins times copies of text, and gives an empty string for zero or a negative count. It keeps the
// long progress marks in the expected console text countable.
std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// std::count returns a signed difference, so the cast lets the result be compared with the
// unsigned sums in the tests. Both sides of the search are plain char, so bytes above 0x7F match
// whether or not char is signed.
std::size_t countByte(const std::string& text, char byte) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), byte));
}

// Uses the full argument list with neither -B nor -G, so the reports hold no colour sequences and
// the rules are made of '-'. The other tests on kLog measure themselves against the same two
// expected reports.
TEST(WholeRun, PlainReportsAndConsole) {
    test::TempDir dir;
    // The program is given no log name: it finds opus.log in its working directory, and the
    // console text names it as the file being processed.
    test::writeFile(dir.file("opus.log"), kLog);
    test::RunResult result = test::runBinary(kArguments, dir.path);
    EXPECT_EQ(result.status, 0);
    // The whole file is compared, not a part, so a lost blank at a line's end or a missing final
    // form feed fails too. The reports end their lines with CR LF, unlike the console text below,
    // which is compared as it stands.
    EXPECT_EQ(test::readFile(dir.file("user.rpt")), test::crlf(kUserReport));
    // The figures follow from kLog. Bob's 15 minutes fall into hour 21 and Ann's second call of 20
    // into hour 14; 105 minutes of 2300 possible make 4.57 %. SEAlink shows 2 because DL-S and
    // UL-S count together, and Ymodem stays at 0 because the DL-Y line is the hidden one.
    EXPECT_EQ(test::readFile(dir.file("system.rpt")), test::crlf(kSystemReport));
    // The vectors are compared element by element, so the expected names stand in alphabetical
    // order. An extra name, such as a leftover working file, fails the test as surely as a missing
    // report.
    EXPECT_EQ(test::listDirectory(dir.path),
              (std::vector<std::string>{"opus.log", "system.rpt", "user.rpt"}));

    // Off a terminal the '!' line writes nothing to standard output.
    EXPECT_EQ(result.standardOutput, kMissingConfig);

    // Everything after the notice screen, exactly: the opening screen (no line counter off
    // a terminal), the phase texts and both writers' progress marks (without the 0x16 a
    // terminal gets).
    const std::string expected = kBanner + "\nReport for:\nTest Board\n\nProcessing opus.log\n\n" +
                                 "Report(s) will be written to:\n                   user.rpt\n" +
                                 "                 system.rpt\n\nWorking on line:\n" + "\n" +
                                 kBanner +
                                 "\n\nInitial processing complete.\n"
                                 "\nProcessed 4 users\n"
                                 "\nCreating the list of Downloads by User\n"
                                 "Sorting User records\n"
                                 "Writing User Report: user.rpt\n" +
                                 repeat(". . . ", 5) + ". . . . " + ". . \n" +
                                 "\nProcessed 3 file transfers\n"
                                 "Sorting File Records\n"
                                 "Writing System Report: system.rpt\n" +
                                 repeat(". . . ", 6) + ". .  \n";
    // The banner alone would not mark the place, as it comes again before "Initial processing
    // complete"; with "Report for:" behind it the match is the opening screen. The counts that
    // follow are not plain totals of the log: the text says 4 users for three callers, and 3 file
    // transfers where the reports count three downloads and one upload.
    std::size_t opening = result.console.find(kBanner + "\nReport for:\n");
    // This has to be a fatal check: substr throws std::out_of_range when it is handed npos as its
    // start.
    ASSERT_NE(opening, std::string::npos) << result.console;
    EXPECT_EQ(result.console.substr(opening), expected);
}

// A caller's text can make a log line long; what follows its first 109 characters is no
// line of its own, so call lines hidden in such tails forge neither a caller nor minutes.
TEST(WholeRun, TheTailOfALongLineForgesNothing) {
    // Pads a line with blanks to exactly 109 characters and puts tail straight behind them, before
    // the line end. The DL-X line has 38 characters, so it gets 71 blanks and the tail begins at
    // the 110th. The line must not be longer than 109, or the unsigned subtraction wraps round to
    // a huge length.
    const auto lengthen = [](std::string& log, const std::string& line, const std::string& tail) {
        // Searching with the line end attached makes sure the insertion point is the end of a log
        // line and not the middle of a longer one.
        const std::size_t at = log.find(line + "\r\n");
        // A fatal assertion needs a function that returns void, which this lambda does. It leaves
        // the lambda alone, so the test goes on with the line unchanged but is already marked as
        // failed.
        ASSERT_NE(at, std::string::npos) << line;
        log.insert(at + line.size(), std::string(109 - line.size(), ' ') + tail);
    };
    // kLog is shared by the other tests and constant, so the lines are lengthened in a copy.
    std::string log = kLog;
    // Read as a line of its own, this tail would add a fourth caller. The next one would credit
    // Bob with 99 more minutes and end his call before his download.
    lengthen(log, "= 22 Jun 21:45:33 OPUS DL-X PKZ101.EXE",
             "+ 22 Jun 21:45:40 OPUS Evan Forge calling");
    lengthen(log, "+ 22 Jun 21:41:00 OPUS Matrix charges 25",
             "+ 22 Jun 21:42:00 OPUS Bob Cole off-line. Calls=1, Len=99, Today=99");
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), log);
    test::RunResult result = test::runBinary(kArguments, dir.path);
    EXPECT_EQ(result.status, 0);
    // The expected texts are those of the untouched log, which proves two things at once: the
    // tails count for nothing, and the fronts of the long lines still count, as Bob keeps his
    // download of pkz101.exe and his charges of 25.
    EXPECT_EQ(test::readFile(dir.file("user.rpt")), test::crlf(kUserReport));
    EXPECT_EQ(test::readFile(dir.file("system.rpt")), test::crlf(kSystemReport));
}

// Compares the start and the end of both reports exactly and covers the stretch between them by
// counting the bytes that -G changes. The name given after -B must turn up in the closing line of
// both reports, and near the top of the system report as well.
TEST(WholeRun, BulletinModeWithGraphicCharacters) {
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), kLog);
    std::vector<std::string> arguments = kArguments;
    // The additions go behind the shared arguments, so titles and file names stay as in the plain
    // run and the expected texts can reuse kTitleLine, kBanner and kColumnHeading.
    arguments.insert(arguments.end(), {"-B", "MORE.BBS", "-G"});
    test::RunResult result = test::runBinary(arguments, dir.path);
    ASSERT_EQ(result.status, 0);
    const std::string user = test::readFile(dir.file("user.rpt"));
    const std::string system = test::readFile(dir.file("system.rpt"));
    // With -G this byte takes the place of '-' in rules and graph axes. The hyphens of ordinary
    // text and of empty table columns stay, as the counts below show.
    const char bar = '\xc4';

    // Control bytes stand around text that is otherwise the plain report's. The sequence before
    // the heading is joined to it with + at run time, so the heading's first letters cannot become
    // part of the hexadecimal escape.
    const std::string userHead =
        "\x0c \x16\x01\x02\n" + kBanner + "\n\n" + "\x16\x01\x0f" + kTitleLine + "\x16\x01\x0c\n" +
        "                    Report of Individual User Activities\n"
        "                    for the period 22 Jun through 23 Jun.\n"
        "                    Produced on  6/5/88  at  09:03:07.\n"
        "\n"
        "\n"
        "\x16\x01\x02" +
        kColumnHeading + "\x16\x01\x0c\n" + rule(79, bar) + "\x16\x01\x0e \n";
    // The length is taken from the converted text, because CR LF makes it one byte longer per line
    // than userHead. A report shorter than that yields a shorter substr and a plain mismatch, not
    // an exception.
    EXPECT_EQ(user.substr(0, test::crlf(userHead).size()), test::crlf(userHead));
    // The first piece is made a std::string because two literals cannot be added with +. Writing
    // them as one literal would not do either: 'B' is a hexadecimal digit and would be swallowed
    // by the \x02 before it. Where the plain report closes with a form feed, this one closes with
    // control bytes and the bulletin's name.
    const std::string userEnd = std::string("\x16\x01\x02") + "Bob Cole downloaded 1 files\n" +
                                rule(28, bar) + "\x16\x01\x0e\n" +
                                "   pkz101.exe                         \n"
                                "\n"
                                "\x01\n"
                                " \x05 \x0f"
                                "SMORE.BBS \n";
    EXPECT_TRUE(endsWith(user, test::crlf(userEnd))) << user;
    // Rules of 79 and 76 under and over the caller table, 16 and 79 in the uploads
    // heading, and the underlines of the two download headings (27 and 28).
    EXPECT_EQ(countByte(user, bar), 79u + 76 + 16 + 79 + 27 + 28);
    // The six rules add up to 79 + 76 + 16 + 79 + 27 + 28 = 305. Exactly that many hyphens must be
    // gone compared with the plain report, so one replaced in "Avg-time" or in an empty column
    // would fail here.
    EXPECT_EQ(countByte(user, '-'), countByte(kUserReport, '-') - 305);

    // The literal is broken before "FMORE.BBS" for a reason: 'F' is a hexadecimal digit, and \x0fF
    // would be read as one escape. The text runs through the top row of the first graph, where
    // 0xB3 replaces the ':' borders.
    const std::string systemHead =
        "\x0c \x0b \x16\x01\x0e  \x0f"
        "FMORE.BBS \n" +
        kBanner + "\n\n" + "\x16\x01\x0f " + kTitleLine + "\x16\x01\x02\n" +
        "      Report for the days 22 Jun through 23 Jun for a total of   2 days.\n"
        "                     Produced on  6/5/88  at  09:03:07\n"
        "\n"
        "\n"
        "                        Percentage of use per hour\n"
        "\n"
        "\x16\x01\x0e \x0b \x01 \x0c \x16\x01\x0c\n"
        " %\n"
        "100 \xb3" +
        rule(72, ' ') + "\xb3\x16\x01\x0c\n";
    EXPECT_EQ(system.substr(0, test::crlf(systemHead).size()), test::crlf(systemHead));
    // Starts inside the last row of the uploads table, to pin the colour change at that row's end,
    // and runs through to the closing reference to the bulletin.
    const std::string systemEnd =
        "news.txt                                1     1     -     -     -     -     - "
        "\x16\x01\x0e\n"
        "\x16\x01\x0e \n"
        "\n"
        "                     Transfer methods total\n"
        "                  " +
        rule(29, bar) + "\n" +
        "                  SEAlink  download/upload:   2\n"
        "                  Telink   download/upload:   0\n"
        "                  Xmodem   download/upload:   1\n"
        "                  Ymodem   download/upload:   0\n"
        "                  Zmodem   download/upload:   1\n"
        "                  External download/upload:   0\n"
        "\n\x16\x01\x0e \x01 \x0c \x05 \x0f"
        "SMORE.BBS \n";
    EXPECT_TRUE(endsWith(system, test::crlf(systemEnd))) << system;
    // Two graph axes of 72, the 39 under the file transactions, the two 78-character
    // table rules and the 29 under the transfer methods.
    EXPECT_EQ(countByte(system, bar), 72u + 39 + 72 + 78 + 78 + 29);
    // The first graph has 20 rows, from 100 down to 5 in steps of 5, and the second has 13, from
    // 65 down to 5. Two borders on each of the 33 rows make 66 bytes.
    EXPECT_EQ(countByte(system, '\xb3'), 2u * (20 + 13));  // both borders of every row
}

// An "off-line" line before any logon is credited to the empty slot 0: the user report
// does not list it and lowers totalCalls from 2 to 1, and the system report written after
// it in the same run prints the lowered count.
TEST(WholeRun, MinutesInAnEmptySlotLowerTheCallTotal) {
    // Zed's 20 minutes come before any "calling" line, and Amy and Bea are the two real logons.
    // The count therefore starts at 2, and the minutes add up to 20 + 30 + 10 = 60.
    const std::string log = test::crlf(
        "+ 22 Jun 10:00:00 OPUS Begin, v1.03b\n"
        "+ 22 Jun 10:20:00 OPUS Zed Roe off-line. Calls=3, Len=20, Today=20\n"
        "+ 22 Jun 11:00:00 OPUS Amy Fox calling\n"
        "+ 22 Jun 11:30:00 OPUS Amy Fox off-line. Calls=5, Len=30, Today=30\n"
        "+ 22 Jun 12:00:00 OPUS Bea Gray calling\n"
        "+ 22 Jun 12:10:00 OPUS Bea Gray off-line. Calls=1, Len=10, Today=10\n");
    test::TempDir dir;
    test::writeFile(dir.file("opus.log"), log);
    // Both reports are asked for in one run, since the lowered count passes from the user report
    // to the system report only when both are written.
    test::RunResult result = test::runBinary({"-U", "user.rpt", "-S", "system.rpt"}, dir.path);
    ASSERT_EQ(result.status, 0);
    // The rows do not add up to the totals: Amy and Bea have 40 minutes in 2 calls, but Zed's 20
    // stay in the sum while the count drops to 1. That is why the average reads 60 / 1 = 60.00.
    const std::string tableEnd =
        rule(79) + "\n" +
        "Amy Fox                  30     1       5    30.00     -    -    -        - \n"
        "Bea Gray                 10     1       1    10.00     -    -    -        - \n" +
        rule(76) + "\n" +
        "Totals:                  60     1     ---    60.00      0   0  ---        0\n"
        "\n"
        "(Incomplete logons:  1)\n";
    EXPECT_NE(test::readFile(dir.file("user.rpt")).find(test::crlf(tableEnd)), std::string::npos);
    // The same lowered count of 1 must appear here, beside the full 60 minutes. A system report
    // that counted the log's logons afresh would print 2.
    const std::string calls =
        "Total number of calls:     1     Total minutes BBS was in use:"
        "    60 Min.\n";
    EXPECT_NE(test::readFile(dir.file("system.rpt")).find(test::crlf(calls)), std::string::npos);

    // Without the user report the count stays as the log gave it.
    test::TempDir alone;
    test::writeFile(alone.file("opus.log"), log);
    // The later -U replaces the earlier one, and "nul" means that no user report is written. The
    // directory listing below confirms it: neither user.rpt nor a file called nul is there.
    result = test::runBinary({"-U", "user.rpt", "-U", "nul", "-S", "system.rpt"}, alone.path);
    ASSERT_EQ(result.status, 0);
    // The blank after the 2 belongs to the search text, so a longer number that begins with 2
    // cannot match.
    EXPECT_NE(test::readFile(alone.file("system.rpt")).find("Total number of calls:     2 "),
              std::string::npos);
    EXPECT_EQ(test::listDirectory(alone.path),
              (std::vector<std::string>{"opus.log", "system.rpt"}));
}

// /dev/full is a Linux device that can be opened but fails writes with "No space left on device",
// so it tests a failure in the middle of writing rather than at opening.
TEST(WholeRun, ReportOnAFullDeviceEndsWithStatus6) {
    // The field which is the word the error message uses for the failing report, and it also
    // labels a failed check.
    struct Case {
        std::vector<std::string> arguments;
        std::string which;
    };
    // All or none: the report that was written is not put in place either.
    const std::vector<Case> cases = {
        {{"-U", "/dev/full", "-S", "system.rpt"}, "user"},
        {{"-U", "user.rpt", "-S", "/dev/full"}, "system"},
    };
    // A new directory for each case keeps one run's files out of the next one's listing.
    for (const Case& c : cases) {
        test::TempDir dir;
        test::writeFile(dir.file("opus.log"), kLog);
        test::RunResult result = test::runBinary(c.arguments, dir.path);
        EXPECT_EQ(result.status, 6) << c.which;
        // Only the end is compared, because the console already holds the opening screen and the
        // progress texts by the time the write fails.
        EXPECT_TRUE(endsWith(result.console, "The specified " + c.which +
                                                 " report could not be written.\n"
                                                 "File specified:\n/dev/full.\n\n"
                                                 "Reason: No space left on device.\n\n"))
            << result.console;
        // In the second case the user report had a good target and still must not appear, so
        // success of one report alone leaves no trace.
        EXPECT_EQ(test::listDirectory(dir.path), std::vector<std::string>{"opus.log"}) << c.which;
    }
}

// Ties the exit status to the files left: both reports with status 0, and the log alone with any
// of the failures listed here.
TEST(WholeRun, NothingButFinishedReportsIsLeftBehind) {
    struct Case {
        std::string log;
        std::vector<std::string> arguments;
        int status;
        std::vector<std::string> filesLeft;
    };
    // The second case names a directory that does not exist, so the system report fails with
    // status 6 and takes user.rpt with it. The third log has a download but no "calling" line, and
    // ends with status 10 and no report at all.
    const std::vector<Case> cases = {
        {kLog, {"-U", "user.rpt", "-S", "system.rpt"}, 0, {"opus.log", "system.rpt", "user.rpt"}},
        {kLog, {"-U", "user.rpt", "-S", "missing/system.rpt"}, 6, {"opus.log"}},
        {test::crlf("+ 22 Jun 10:00:00 OPUS Begin, v1.03b\n= 22 Jun 10:01:00 OPUS DL-Z A.ZIP\n"),
         {"-U", "user.rpt", "-S", "system.rpt"},
         10,
         {"opus.log"}},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::writeFile(dir.file("opus.log"), c.log);
        test::RunResult result = test::runBinary(c.arguments, dir.path);
        EXPECT_EQ(result.status, c.status) << result.console;
        // Comparing the complete listing catches partial reports and working files under whatever
        // name, without the test having to know how the program names them.
        EXPECT_EQ(test::listDirectory(dir.path), c.filesLeft) << c.status;
    }
}

}  // namespace
}  // namespace calsum
