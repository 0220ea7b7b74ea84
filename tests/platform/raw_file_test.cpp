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

TEST(RawFile, KeepsEveryByteAsStored) {
    test::TempDir dir;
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
        {dir.file("big"), EFBIG},  // past the limit of 999 bytes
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
    return ::_pipe(fds, 4096, _O_BINARY);
#else
    return ::pipe(fds);
#endif
}

TEST(RawFile, DashReadsStandardInput) {
    int pipeFds[2];
    ASSERT_EQ(makePipe(pipeFds), 0);
    const int savedInput = ::dup(0);
    ASSERT_EQ(::write(pipeFds[1], "piped\r\n", 7), 7);
    ::close(pipeFds[1]);
    ::dup2(pipeFds[0], 0);
    ::close(pipeFds[0]);
    std::string bytes;
    int error = 0;
    const bool read = readRawFile("-", 100, bytes, error);
    ::dup2(savedInput, 0);
    ::close(savedInput);
    EXPECT_TRUE(read);
    EXPECT_EQ(bytes, "piped\r\n");
}

}  // namespace
}  // namespace calsum
