/*
 * Checks how text is split into lines on reading and how line ends are stored on writing. Bytes go
 * in through a temporary file or straight from memory, a helper drains the reader and closes it,
 * and the pieces are compared with hand-written tables or with dosLines and dosLogLines, plain
 * models that walk the bytes one at a time. readTextLine returns a long line in successive pieces,
 * while readLogLine returns its first piece and passes over the rest. Several sizes lie around
 * 65536 bytes, so that line ends and tails meet the edge of a read block.
 */
#include "text/text_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/open_text_file.h"
#include "support/test_support.h"

namespace calsum {
namespace {

std::vector<std::string> readLines(TextReader& reader, std::size_t maxChars) {
    std::vector<std::string> lines;
    std::string line;
    while (readTextLine(reader, line, maxChars)) lines.push_back(line);
    closeTextFile(reader);
    return lines;
}

std::vector<std::string> readAll(const std::string& bytes, std::size_t maxChars) {
    test::TempDir dir;
    test::writeFile(dir.file("in"), bytes);
    TextReader reader;
    EXPECT_TRUE(openTextFile(reader, dir.file("in")));
    return readLines(reader, maxChars);
}

TEST(TextReader, ReadsDosAndUnixLinesAlike) {
    // Only a CR directly before an LF is dropped, and a last line without a line end gets none
    // added.
    EXPECT_EQ(readAll("one\r\ntwo\nthree", 109),
              (std::vector<std::string>{"one\n", "two\n", "three"}));
    // A lone CR stays; CR CR LF keeps the first CR.
    EXPECT_EQ(readAll("a\rb\r\r\nc", 109), (std::vector<std::string>{"a\rb\r\n", "c"}));
}

std::vector<std::string> readMemory(const std::string& bytes, std::size_t maxChars) {
    TextReader reader;
    openMemoryReader(reader, bytes);
    return readLines(reader, maxChars);
}

TEST(TextReader, FileAndMemoryCutTheSamePiecesAtEveryLength) {
    using namespace std::string_literals;
    // The limit of 20 counts the line feed, with CR LF as one character: 19 letters and their line
    // end fit in one piece, while 20 letters fill it and leave the line end as a piece of its own.
    const std::string a16(16, 'a'), a17(17, 'a'), a19(19, 'a'), a20(20, 'a');
    // Where a case holds a NUL, the s suffix keeps the bytes after it, which a plain literal would
    // lose. The piece is cut at the NUL, so its line feed goes too.
    struct Case {
        std::string bytes;
        std::size_t maxChars;
        std::vector<std::string> pieces;
    } cases[] = {
        {"abc\r\n", 20, {"abc\n"}},
        {a19 + "\r\n", 20, {a19 + "\n"}},
        {a19 + "\n", 20, {a19 + "\n"}},
        {a20 + "\r\n", 20, {a20, "\n"}},
        {a20 + "\n", 20, {a20, "\n"}},
        {a20 + "b\r\n", 20, {a20, "b\n"}},
        {a17 + "\rb\r\n", 20, {a17 + "\rb\n"}},
        {"ab\r\r\n", 20, {"ab\r\n"}},
        {a16 + "\0z\r\n"s, 20, {a16}},
        {a17 + "\x1A"
               "rest\n",
         20,
         {a17}},
        {"a\tb\r\n", 20, {"a\tb\n"}},
        {"abc", 20, {"abc"}},
        {"abc\r", 20, {"abc\r"}},
        {std::string(40, 'q') + "\r\n" + std::string(50, 'r') + "\n",
         109,
         {std::string(40, 'q') + "\n", std::string(50, 'r') + "\n"}},
        {std::string(33, 'q') + "\x1A\r\n", 109, {std::string(33, 'q')}},
    };
    // Each case is read four ways: from a file and from memory, at the very start and after a
    // short first line.
    for (const Case& c : cases) {
        std::vector<std::string> afterLine = {"x\n"};
        afterLine.insert(afterLine.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(readAll(c.bytes, c.maxChars), c.pieces) << c.bytes;
        EXPECT_EQ(readMemory(c.bytes, c.maxChars), c.pieces) << c.bytes;
        // A first line of a file is read before any block is; the second one is not.
        EXPECT_EQ(readAll("x\r\n" + c.bytes, c.maxChars), afterLine) << c.bytes;
        EXPECT_EQ(readMemory("x\r\n" + c.bytes, c.maxChars), afterLine) << c.bytes;
    }
}

TEST(TextReader, EndOfFileByteEndsTheFile) {
    EXPECT_EQ(readAll("one\n\x1Atwo\n", 109), (std::vector<std::string>{"one\n"}));
    // The literal is split because e is a hex digit and would otherwise join the escape.
    EXPECT_EQ(readAll("on\x1A"
                      "e\n",
                      109),
              (std::vector<std::string>{"on"}));
}

TEST(TextReader, LongLinesComeInPiecesAndNulCutsTheText) {
    std::string longLine(150, 'x');
    auto lines = readAll(longLine + "\n", 109);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(109, 'x'));
    EXPECT_EQ(lines[1], std::string(41, 'x') + "\n");
    // Exactly 109 characters before the line end: the line end is a piece of its own.
    lines = readAll(std::string(109, 'y') + "\nz\n", 109);
    EXPECT_EQ(lines, (std::vector<std::string>{std::string(109, 'y'), "\n", "z\n"}));
    // The explicit length 9 carries the text past its NUL. The line feed after cd lies behind the
    // NUL, so the first piece is ab without one.
    lines = readAll(std::string("ab\0cd\nef\n", 9), 109);
    EXPECT_EQ(lines, (std::vector<std::string>{"ab", "ef\n"}));
}

TEST(TextReader, CrLfSplitAcrossReadBlocksIsStillOneLineEnd) {
    // The CR is byte 65536, the last of a 64 KiB block, and the LF opens the next one. The limit
    // of 1048576 keeps the line in one piece.
    std::string bytes(65535, 'q');
    bytes += "\r\nnext\n";
    auto lines = readAll(bytes, 1 << 20);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(65535, 'q') + "\n");
    EXPECT_EQ(lines[1], "next\n");
}

// Lines of every kind across several blocks: plain ones with either line end, lone CRs,
// NULs, other control and high bytes, long lines in pieces, CR LF split by a block, then an
// end-of-file byte.
std::string mixedText() {
    std::string bytes;
    uint32_t state = 12345;
    const auto next = [&state](uint32_t below) {
        // The product wraps modulo 2 to the 32nd. Only the upper 16 bits are used, and below must
        // not be 0, which is why the draws by line size are guarded by empty().
        state = state * 1103515245u + 12345u;
        return (state >> 16) % below;
    };
    // Lines have 0 to 129 characters before their line end, so limits of 20 and 109 can cut them
    // and 200 never does.
    while (bytes.size() < 3 * 65536) {
        std::string line(next(130), 'a');
        for (char& c : line) c = static_cast<char>('a' + next(26));
        if (!line.empty() && next(6) == 0)
            line[next(static_cast<uint32_t>(line.size()))] = "\r\0\t"[next(3)];
        if (!line.empty() && next(4) == 0)  // bytes next to 0x1A and high ones are text
            line[next(static_cast<uint32_t>(line.size()))] =
                "\x1b\x19\x7f\x80\x9a\xe5\xff"[next(7)];
        bytes += line + (next(3) == 0 ? "\n" : "\r\n");
    }
    return bytes +
           "tail\r\x1A"
           "never read\n";
}

// The lines as DOS text reads them, a byte at a time.
std::vector<std::string> dosLines(const std::string& bytes, std::size_t maxChars) {
    std::vector<std::string> lines;
    const std::string text = bytes.substr(0, bytes.find('\x1A'));
    for (std::size_t at = 0; at < text.size();) {
        std::string line;
        while (line.size() < maxChars && at < text.size()) {
            // CR LF moves two bytes on but adds one character, so at a limit of 3, ab CR LF is one
            // piece. A CR as the very last byte compares unequal and stays.
            const bool crLf = text.compare(at, 2, "\r\n") == 0;
            at += crLf ? 2 : 1;
            line.push_back(crLf ? '\n' : text[at - 1]);
            if (line.back() == '\n')
                break;
        }
        // The cut comes after the piece is gathered, so bytes behind a NUL still count towards the
        // limit: at 4, ab NUL cd LF gives ab and then d LF.
        lines.push_back(line.substr(0, line.find('\0')));
    }
    return lines;
}

// The lines of a log as DOS text reads them, a byte at a time: the first piece of each
// line, the rest of a longer one up to and with its line feed passed over.
std::vector<std::string> dosLogLines(const std::string& bytes, std::size_t maxChars) {
    std::vector<std::string> lines;
    const std::string text = bytes.substr(0, bytes.find('\x1A'));
    for (std::size_t at = 0; at < text.size();) {
        std::string line;
        while (line.size() < maxChars && at < text.size()) {
            const bool crLf = text.compare(at, 2, "\r\n") == 0;
            at += crLf ? 2 : 1;
            line.push_back(crLf ? '\n' : text[at - 1]);
            if (line.back() == '\n')
                break;
        }
        // With maxChars above 0, line holds at least one character here, as the loop began inside
        // the text. If it does not end in a line feed, the rest is passed over up to and with the
        // next LF: 109 letters and LF give one line, where dosLines gives two pieces.
        if (line.back() != '\n')
            at = text.find('\n', at) == std::string::npos ? text.size() : text.find('\n', at) + 1;
        lines.push_back(line.substr(0, line.find('\0')));
    }
    return lines;
}

std::vector<std::string> readLogLines(TextReader& reader, std::size_t maxChars) {
    std::vector<std::string> lines;
    std::string_view line;
    std::string spill;
    while (readLogLine(reader, line, spill, maxChars)) lines.emplace_back(line);
    // At the end, a further call must again return false.
    EXPECT_FALSE(readLogLine(reader, line, spill, maxChars));
    closeTextFile(reader);
    return lines;
}

std::vector<std::string> readLogFile(const std::string& bytes, std::size_t maxChars) {
    test::TempDir dir;
    test::writeFile(dir.file("in"), bytes);
    TextReader reader;
    EXPECT_TRUE(openTextFile(reader, dir.file("in")));
    return readLogLines(reader, maxChars);
}

TEST(TextReader, CopiedPiecesAndLogLinesAreTheDosTextLines) {
    const std::string bytes = mixedText();
    test::TempDir dir;
    test::writeFile(dir.file("in"), bytes);
    for (std::size_t maxChars : {109, 20, 200}) {
        EXPECT_EQ(readMemory(bytes, maxChars), dosLines(bytes, maxChars)) << maxChars;
        const std::vector<std::string> logLines = dosLogLines(bytes, maxChars);
        TextReader reader;
        ASSERT_TRUE(openTextFile(reader, dir.file("in")));
        EXPECT_EQ(readLogLines(reader, maxChars), logLines) << maxChars;
        openMemoryReader(reader, bytes);
        EXPECT_EQ(readLogLines(reader, maxChars), logLines) << maxChars;
    }
    TextReader closed;
    EXPECT_EQ(readLogLines(closed, 109), std::vector<std::string>{});
}

TEST(TextReader, ALogLineIsItsFirstPieceAndNothingElse) {
    using namespace std::string_literals;
    const std::string a109(109, 'a'), b41(41, 'b');
    const std::string callLine = "+ 22 Jun 20:40:00 OPUS Eve Forge calling\r\n";
    // Text in a skipped tail never counts as a line, even when it looks like a call. With 108
    // letters before CR CR LF, the first CR is character 109 and fills the piece, so the line feed
    // is passed over.
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"150 characters", a109 + b41 + "\r\nnext\r\n", {a109, "next\n"}},
        {"a call line in the tail", a109 + callLine + "next\n", {a109, "next\n"}},
        {"109 before LF", a109 + "\nnext\n", {a109, "next\n"}},
        {"109 before CR LF", a109 + "\r\nnext\n", {a109, "next\n"}},
        {"108 before CR LF", a109.substr(1) + "\r\nnext\n", {a109.substr(1) + "\n", "next\n"}},
        {"CR CR LF after 108", a109.substr(1) + "\r\r\nnext\n", {a109.substr(1) + "\r", "next\n"}},
        {"lone CRs and NUL in the tail", a109 + "\r\0b\rb\nnext\n"s, {a109, "next\n"}},
        {"NUL in the piece", "ab\0"s + a109 + "\nnext\n", {"ab", "next\n"}},
        {"0x1A in the tail ends the file", a109 + "bb\x1A" + "b\nnext\n", {a109}},
        {"0x1A before lines the map has seen",
         "one\r\n\x1A" + a109 + "\n" + a109 + "\n",
         {"one\n"}},
        {"no line end after the tail", a109 + b41, {a109}},
        {"two long lines", a109 + b41 + "\n" + a109 + b41 + "\n", {a109, a109}},
    };
    for (const Case& c : cases) {
        // The model is held to the table first, since other tests use it as their measure.
        EXPECT_EQ(dosLogLines(c.bytes, 109), c.lines) << c.what;
        EXPECT_EQ(readLogFile(c.bytes, 109), c.lines) << c.what;
        std::vector<std::string> afterLine = {"x\n"};
        afterLine.insert(afterLine.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(readLogFile("x\r\n" + c.bytes, 109), afterLine) << c.what;
        TextReader reader;
        openMemoryReader(reader, c.bytes);
        EXPECT_EQ(readLogLines(reader, 109), c.lines) << c.what;
    }
}

TEST(TextReader, TheTailOfALogLineMayCrossReadBlocks) {
    // A tail of 100,000 bytes spans two blocks, and a 0x1A in the second still ends the file.
    const std::string longLine = "+ 22 Jun" + std::string(100000, 'q');
    EXPECT_EQ(readLogFile(longLine + "\r\nnext\r\n", 109),
              (std::vector<std::string>{longLine.substr(0, 109), "next\n"}));
    // The 0x1A stands at offset 100008, past the first 65536 bytes, and next must not be returned.
    EXPECT_EQ(readLogFile(longLine + "\x1A\r\nnext\r\n", 109),
              (std::vector<std::string>{longLine.substr(0, 109)}));
    // A tail that ends exactly where a block does.
    const std::string upToBlock = std::string(65536 - 1, 'r') + "\n";
    EXPECT_EQ(readLogFile(upToBlock + "next\n", 109),
              (std::vector<std::string>{upToBlock.substr(0, 109), "next\n"}));
}

// A line that starts near the end of a read block, after a short line or a long one: read
// whole at every place.
TEST(TextReader, LinesNearTheEndOfABlockAreTheDosTextLines) {
    const std::string callLine = "+ 22 Jun 20:40:00 OPUS Eve Forge calling\r\n";
    // The call line is 42 bytes, CR LF included. Starting at 65406 it ends well inside the first
    // 64 KiB, from 65495 to 65535 it crosses the edge, and the last three starts lie on or after
    // it.
    for (std::size_t start = 65536 - 130; start <= 65536 + 2; ++start) {
        // start - last is a multiple of 10, the size of one filler line: for 65406, last is 16 and
        // 6539 fillers make up the other 65390 bytes.
        const std::size_t last = 10 + start % 10;  // the short line before it, with its CR LF
        std::string shortLines;
        for (std::size_t line = 0; line < (start - last) / 10; ++line) shortLines += "abcdefgh\r\n";
        shortLines += std::string(last - 2, 'z') + "\r\n";
        const std::string longLine = std::string(start - 2, 'q') + "\r\n";
        for (const std::string& before : {shortLines, longLine}) {
            const std::string bytes = before + callLine + "x\nlast";
            ASSERT_EQ(before.size(), start);
            EXPECT_EQ(readLogFile(bytes, 109), dosLogLines(bytes, 109)) << start;
        }
    }
}

TEST(TextReader, DirectoryIsNotAReadableFile) {
    test::TempDir dir;
    TextReader reader;
    EXPECT_FALSE(openTextFile(reader, dir.path));
    EXPECT_FALSE(openTextFile(reader, dir.file("missing")));
}

TEST(TextWriter, StoresLineFeedsAsCrLfAndKeepsOtherBytes) {
    test::TempDir dir;
    TextWriter writer;
    ASSERT_TRUE(createTextFile(writer, dir.file("out")));
    writeText(writer, std::string("a\nb\r\x0c\xb3\0z\n", 9));
    writeFormat(writer, "%3d\n", 7);
    EXPECT_TRUE(closeTextFile(writer));
    // The 9 bytes grow to 11 by two added CRs and the formatted number adds 5, which makes 16; the
    // lone CR stays single.
    EXPECT_EQ(test::readFile(dir.file("out")), std::string("a\r\nb\r\x0c\xb3\0z\r\n  7\r\n", 16));
}

TEST(TextWriter, RemembersAFailedWrite) {
    TextWriter writer;
    // Opening this Linux device works but writing to it fails with no space left, and the test
    // looks for that failure when the file is closed.
    ASSERT_TRUE(createTextFile(writer, "/dev/full"));
    writeText(writer, std::string(100000, 'x'));
    EXPECT_FALSE(closeTextFile(writer));
}

TEST(TextWriter, ExclusiveCreationNeverOpensAnExistingFileOrLink) {
    test::TempDir dir;
    test::writeFile(dir.file("taken"), "keep");
#ifdef _WIN32
    if (::symlink(dir.file("target").c_str(), dir.file("link").c_str()) != 0)
        GTEST_SKIP() << "no symbolic link can be made here (Wine makes none)";
#else
    ASSERT_EQ(::symlink(dir.file("target").c_str(), dir.file("link").c_str()), 0);
#endif
    // The link points to a name that does not exist, so creating through it would make target
    // appear.
    TextWriter writer;
    EXPECT_FALSE(createTextFileExclusive(writer, dir.file("taken")));
    EXPECT_FALSE(createTextFileExclusive(writer, dir.file("link")));
    EXPECT_FALSE(test::fileExists(dir.file("target")));
    EXPECT_EQ(test::readFile(dir.file("taken")), "keep");
    EXPECT_TRUE(createTextFileExclusive(writer, dir.file("fresh")));
    EXPECT_TRUE(closeTextFile(writer));
}

}  // namespace
}  // namespace calsum
