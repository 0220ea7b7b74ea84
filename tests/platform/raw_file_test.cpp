/*
 * Tests reading a file or standard input as raw bytes under a size limit, through open, repeated
 * block reads and close. Failures are checked by the errno value handed back.
 */
#include "platform/raw_file.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <string>

#include "support/test_support.h"

namespace calsum {
namespace {

// The whole file, block by block; the blocks before a failure are kept.
bool readRawFile(const std::string& name, std::size_t maxBytes, std::string& bytes, int& error) {
    bytes.clear();
    RawFile file;
    if (!openRawFile(file, name, maxBytes, error))
        return false;
    char block[4096];
    long long n = 0;
    // A read gives the number of bytes, 0 at the end and a negative number on failure, so n tells
    // after the loop which of the two ended it.
    while ((n = readRawBlock(file, block, sizeof block, error)) > 0)
        bytes.append(block, static_cast<std::size_t>(n));
    closeRawFile(file);
    return n == 0;
}

TEST(RawFile, KeepsEveryByteAsStored) {
    test::TempDir dir;
    // The length is given because the text holds a zero byte, which would end it early. The
    // literal is split after \x1a since the c would be read as another hex digit.
    const std::string stored(
        "a\r\nb\x1a"
        "c\0d\r\xff",
        10);
    test::writeFile(dir.file("report"), stored);
    std::string bytes;
    int error = -1;
    ASSERT_TRUE(readRawFile(dir.file("report"), 100, bytes, error));
    EXPECT_EQ(bytes, stored);
    EXPECT_EQ(error, 0);

    // In blocks of 4096 this takes at least 49 reads, and a file of exactly the limit is still
    // accepted.
    const std::string large(200000, 'x');  // more than one read
    test::writeFile(dir.file("large"), large);
    ASSERT_TRUE(readRawFile(dir.file("large"), large.size(), bytes, error));
    EXPECT_EQ(bytes, large);
}

TEST(RawFile, FailuresGiveTheSystemsError) {
    test::TempDir dir;
    test::writeFile(dir.file("big"), std::string(1000, 'x'));
    struct Case {
        std::string name;
        int error;
    };
    const Case cases[] = {
        {dir.file("missing"), ENOENT},
        {dir.path, EISDIR},
        {dir.file("big"), EFBIG},  // past the limit of 999 bytes: refused before a read
    };
    for (const Case& c : cases) {
        std::string bytes;
        int error = 0;
        EXPECT_FALSE(readRawFile(c.name, 999, bytes, error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

int makePipe(int fds[2]) {
#ifdef _WIN32
    // Text mode would write the newline as two bytes and spoil the comparison.
    return ::_pipe(fds, 4096, _O_BINARY);
#else
    return ::pipe(fds);
#endif
}

// Standard input as a pipe holding text; a pipe's size is known only once it is read.
bool readPiped(const std::string& text, std::size_t maxBytes, std::string& bytes, int& error) {
    int pipeFds[2];
    EXPECT_EQ(makePipe(pipeFds), 0);
    const int savedInput = ::dup(0);
    EXPECT_EQ(::write(pipeFds[1], text.data(), static_cast<unsigned>(text.size())),
              static_cast<int>(text.size()));
    ::close(pipeFds[1]);
    ::dup2(pipeFds[0], 0);
    ::close(pipeFds[0]);
    // The write end is closed by now; while it stayed open, the read would wait for more instead
    // of reaching the end.
    const bool read = readRawFile("-", maxBytes, bytes, error);
    ::dup2(savedInput, 0);
    ::close(savedInput);
    return read;
}

TEST(RawFile, DashReadsStandardInputUpToTheLimit) {
    std::string bytes;
    int error = 0;
    EXPECT_TRUE(readPiped("piped\r\n", 100, bytes, error));
    EXPECT_EQ(bytes, "piped\r\n");
    EXPECT_FALSE(readPiped(std::string(150, 'x'), 100, bytes, error));
    EXPECT_EQ(error, EFBIG);
}

}  // namespace
}  // namespace calsum
