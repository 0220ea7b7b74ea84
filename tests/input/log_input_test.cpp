/*
 * Checks that a log reads as the same text whether it is plain or gzip, that damaged gzip data
 * ends in a failure with a reason, and that a log can be read again from an offset. Most tests
 * write bytes to a temporary file, open it with openLog and drain the reader line by line through
 * readThrough, which also closes it. The pipe test puts its reader together by hand over calls
 * that give one byte at a time.
 */
#include "input/log_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "input/unpacked_source.h"
#include "platform/open_text_file.h"
#include "support/posix_calls.h"
#include "support/test_support.h"

namespace calsum {
namespace {

// What one pass over a log brought: the text read, which may be only a part if the reading failed,
// and the reader's failure and reason.
struct Read {
    std::string text;
    bool failed = false;
    std::string reason;
};

// Joins the lines back into one text until no more come, which happens at the end as well as on an
// error; only readError tells the two apart. Both error fields are copied before the close, so
// they describe the reading. The reader cannot be used again afterwards.
Read readThrough(TextReader& reader) {
    Read read;
    std::string line;
    while (readTextLine(reader, line, 4096)) read.text += line;
    read.failed = reader.readError;
    read.reason = reader.reason;
    closeTextFile(reader);
    return read;
}

// The temporary directory lives until the reading is done, as it is declared before the reader and
// goes only when the function returns.
Read readLogOf(const std::string& bytes) {
    test::TempDir dir;
    test::writeFile(dir.file("log"), bytes);
    TextReader reader;
    EXPECT_TRUE(openLog(reader, dir.file("log")));
    return readThrough(reader);
}

// Lines as a log has them, more than one read block of them.
std::string manyLines() {
    // About 517,000 bytes in all. The tests of offsets count on this size: their 70,000 and
    // 400,000 must lie inside the text.
    std::string text;
    for (int i = 0; i < 12000; ++i)
        text += "+ 22 Jun 20:29:26 OPUS Caller " + std::to_string(i) + " calling\n";
    return text;
}

TEST(LogInput, PlainAndGzipLogsGiveTheSameText) {
    const std::string text = "+ 22 Jun 20:29:26 OPUS Ann Lee calling\n";
    const std::string many = manyLines();
    struct Case {
        const char* what;
        std::string bytes, text;
    } cases[] = {
        {"plain", text, text},
        {"empty", "", ""},
        {"the first magic byte alone", "\x1f", "\x1f"},
        {"the first magic byte, then another", "\x1f\x8c rest\n", "\x1f\x8c rest\n"},
        {"plain, many blocks", many, many},
        {"gzip", test::gzipped(text), text},
        {"gzip, many blocks", test::gzipped(many), many},
        {"two members", test::gzipped(text) + test::gzipped("second\n"), text + "second\n"},
        {"an empty member first", test::gzipped("") + test::gzipped(text), text},
    };
    // A gzip file may hold several members one after another, whose texts are joined; an empty
    // member must not be taken for the end of the log.
    for (const Case& c : cases) {
        const Read read = readLogOf(c.bytes);
        EXPECT_FALSE(read.failed) << c.what << ": " << read.reason;
        EXPECT_EQ(read.text, c.text) << c.what;
    }
}

TEST(LogInput, DamagedGzipLogsFailWithZlibsReason) {
    const std::string member = test::gzipped("+ 22 Jun 20:29:26 OPUS Ann Lee calling\n");
    // A member from zlib has a 10-byte header, then the deflate data, then CRC-32 and the
    // length, 4 bytes each.
    std::string badMethod = member, badBlock = member, badCheck = member, badLength = member;
    // The third header byte names the compression method, and gzip uses only 8, deflate.
    badMethod[2] = 7;
    badBlock[10] |= 0x06;  // block type 3, which does not exist
    // The trailer is the last 8 bytes, so this is the first byte of the CRC-32 and the next line
    // changes the last byte of the length. Flipping a bit makes a byte wrong whatever it held.
    badCheck[badCheck.size() - 8] ^= 1;
    badLength[badLength.size() - 1] ^= 1;
    struct Case {
        const char* what;
        std::string bytes, reason;
    } cases[] = {
        {"unknown method", badMethod, "unknown compression method"},
        {"bad block", badBlock, "invalid block type"},
        {"bad checksum", badCheck, "incorrect data check"},
        {"bad length", badLength, "incorrect length check"},
        {"data after the member", member + "garbage\n", "incorrect header check"},
        {"zeros after the member", member + std::string(4, '\0'), "incorrect header check"},
        {"a cut second member", member + member.substr(0, 12), "unexpected end of file"},
    };
    for (const Case& c : cases) {
        const Read read = readLogOf(c.bytes);
        EXPECT_TRUE(read.failed) << c.what;
        EXPECT_EQ(read.reason, c.reason) << c.what;
    }
    // Cut anywhere after its magic, in the header, the data or the trailer.
    for (std::size_t length = 2; length < member.size(); ++length) {
        // The cuts start at 2 bytes because a single magic byte is read as plain text, as the test
        // above shows. They end one short of the whole member.
        const Read read = readLogOf(member.substr(0, length));
        EXPECT_TRUE(read.failed) << length;
        EXPECT_EQ(read.reason, "unexpected end of file") << length;
    }
}

// A pipe whose writer hands over one byte at a time, so that every read gets one byte:
// the magic too comes in two reads.
struct TricklingPipe {
    std::string bytes;
    std::size_t given = 0;
};
// Kept outside the test because readTrickle is a plain function and has no other way to reach the
// bytes and its place in them.
TricklingPipe trickle;

// Gives one byte however many are asked for, and 0 with no error once the bytes are used up, which
// is how a read reports the end.
long long readTrickle(int, char* buffer, std::size_t size, int& error) {
    error = 0;
    if (size == 0 || trickle.given == trickle.bytes.size())
        return 0;
    buffer[0] = trickle.bytes[trickle.given++];
    return 1;
}
bool closeTrickle(int, int& error) {
    error = 0;
    return true;
}
// Only reading and closing are provided. The other calls are null, so this reader must not be made
// to use them.
const FileCalls kTrickleCalls = {readTrickle, nullptr, closeTrickle, nullptr, nullptr};

TEST(LogInput, APipeMayBringTheMagicOneByteAtATime) {
    const std::string text = "+ 22 Jun 20:29:26 OPUS Ann Lee calling\n";
    // Sets the count back to 0 along with the new bytes, as the pipe outlives the test.
    trickle = {test::gzipped(text), 0};
    TextReader reader;
    attachTextReader(reader, kTrickleCalls, 0);
    // The source is set after the attaching, so that the reader takes its bytes through the
    // unpacking and not straight from the pipe.
    reader.source = unpackedSource(kTrickleCalls, 0);
    const Read read = readThrough(reader);
    EXPECT_FALSE(read.failed) << read.reason;
    EXPECT_EQ(read.text, text);
    // The trailer has to be read too, not just enough of the pipe to give the text.
    EXPECT_EQ(trickle.given, trickle.bytes.size());
}

TEST(LogInput, PlainAndGzipLogsAreReadAgainFromAnOffset) {
    const std::string many = manyLines();
    const std::size_t half = many.size() / 2;
    struct Case {
        const char* what;
        std::string bytes;
        // Both count bytes of the unpacked text, and end is the first byte no longer read.
        // UINT64_MAX sets no limit.
        uint64_t offset, end;
    } cases[] = {
        {"plain", many, 70000, many.size() - 5},
        {"gzip", test::gzipped(many), 70000, UINT64_MAX},
        {"gzip, in its second member",
         test::gzipped(many.substr(0, half)) + test::gzipped(many.substr(half)), half + 3, 400000},
        {"gzip, past its end", test::gzipped(many), many.size() + 10, UINT64_MAX},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::writeFile(dir.file("log"), c.bytes);
        TextReader reader;
        ASSERT_TRUE(openLog(reader, dir.file("log")));
        std::string line;
        // Reads the log to its end first, so that the second reading has to go back.
        while (readTextLine(reader, line, 4096)) {
        }
        ASSERT_TRUE(rereadTextFile(reader, c.offset, c.end)) << c.what;
        // Limited to the text's size, since substr throws for a start beyond it. For the offset
        // past the end both limits are the size, and the expected text is empty.
        const std::size_t from = std::min<std::size_t>(c.offset, many.size());
        const std::size_t to = std::min<uint64_t>(c.end, many.size());
        const Read read = readThrough(reader);
        EXPECT_FALSE(read.failed) << c.what;
        EXPECT_EQ(read.text, many.substr(from, to - from)) << c.what;
    }
}

TEST(LogInput, MissingLogsKeepTheSystemsError) {
    test::TempDir dir;
    TextReader reader;
    EXPECT_FALSE(openLog(reader, dir.file("gone.log")));
    // A failure to open comes from the system and leaves its error number; the reason is for
    // damaged gzip data and stays empty.
    EXPECT_EQ(reader.error, ENOENT);
    EXPECT_TRUE(reader.reason.empty());
}

}  // namespace
}  // namespace calsum
