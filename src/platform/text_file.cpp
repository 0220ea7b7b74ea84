/*
 * Writes and reads text with DOS line ends directly over stdio and POSIX descriptors. Output
 * passes through writeText, which expands line feeds and records failures in the writer until
 * closeTextFile reports them. Input passes through a block buffer: readTextLine tries to copy a
 * whole plain line at once and otherwise goes byte by byte, calling refill when the block runs
 * out. The bytes between position and length are those read from the file but not yet handed out.
 */
#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>

#include "platform/format.h"

namespace calsum {
namespace {

constexpr std::size_t kBlockSize = 1 << 16;
constexpr char kEndOfFile = 0x1A;

bool refill(TextReader& reader) {
    if (reader.atEnd)
        return false;
    // The callers come here with no unread byte, or with one CR whose successor is needed. That
    // byte moves to the front, so the next read lands right behind it.
    std::size_t keep = reader.length - reader.position;
    if (keep > 0)
        std::memmove(reader.block.data(), reader.block.data() + reader.position, keep);
    reader.position = 0;
    reader.length = keep;
    // The loop repeats only for a read interrupted by a signal; one successful read ends it, even
    // if it leaves the block partly filled, so a terminal or pipe is not waited on for more.
    while (reader.length < reader.block.size()) {
        ssize_t n = ::read(reader.fd, reader.block.data() + reader.length,
                           reader.block.size() - reader.length);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            reader.readError = true;
            reader.atEnd = true;
            break;
        }
        if (n == 0) {
            reader.atEnd = true;
            break;
        }
        reader.length += static_cast<std::size_t>(n);
        break;
    }
    return reader.length > reader.position;
}

}  // namespace

bool createTextFile(TextWriter& writer, const std::string& name) {
    writer.failed = false;
    writer.file = std::fopen(name.c_str(), "wb");
    return writer.file != nullptr;
}

bool createTextFileExclusive(TextWriter& writer, const std::string& name) {
    // Failures gather in this flag from here to the close, so callers may write many pieces and
    // check once at the end.
    writer.failed = false;
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    writer.file = ::fdopen(fd, "wb");
    if (writer.file == nullptr) {
        ::close(fd);
        ::unlink(name.c_str());  // we made it, so it is ours to remove
        return false;
    }
    return true;
}

void writeText(TextWriter& writer, std::string_view text) {
    if (writer.file == nullptr)
        return;
    // "a\nb" goes out as "a", CR LF, "b". A CR already in the text is passed through, so "\r\n"
    // would be stored as CR CR LF.
    while (!text.empty()) {
        std::size_t cut = text.find('\n');
        std::size_t run = cut == std::string_view::npos ? text.size() : cut;
        if (run > 0 && std::fwrite(text.data(), 1, run, writer.file) != run)
            writer.failed = true;
        if (cut == std::string_view::npos)
            break;
        if (std::fwrite("\r\n", 1, 2, writer.file) != 2)
            writer.failed = true;
        text.remove_prefix(cut + 1);
    }
}

void writeFormat(TextWriter& writer, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Formatting comes first, so a line feed inside an argument is expanded to CR LF as well.
    std::string text = formatTextV(format, args);
    va_end(args);
    writeText(writer, text);
}

bool closeTextFile(TextWriter& writer) {
    if (writer.file == nullptr)
        return !writer.failed;
    if (std::ferror(writer.file))
        writer.failed = true;
    // Buffered bytes may reach the disk only now, so a full disk can first show up in this result.
    // The stream is gone even when the close fails, hence the null pointer after it.
    if (std::fclose(writer.file) != 0)
        writer.failed = true;
    writer.file = nullptr;
    return !writer.failed;
}

bool openTextFile(TextReader& reader, const std::string& name) {
    int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return false;
    }
    // The reader is filled in only after all checks have passed; a failed open leaves it as it
    // was.
    reader.fd = fd;
    reader.block.assign(kBlockSize, '\0');
    reader.position = 0;
    reader.length = 0;
    reader.atEnd = false;
    reader.readError = false;
    return true;
}

namespace {

// Most lines are plain: a run of bytes above 0x1A ending in LF, all inside the block.
bool readPlainLine(TextReader& reader, std::string& line, std::size_t maxChars) {
    const char* start = reader.block.data() + reader.position;
    // Limiting the search to maxChars ensures that a line found here fits with its LF. With
    // maxChars 4, "abc\n" is taken, while "abcd\n" is left to the slow path.
    std::size_t window = std::min(maxChars, reader.length - reader.position);
    const void* found = std::memchr(start, '\n', window);
    if (found == nullptr)
        return false;
    std::size_t size = static_cast<std::size_t>(static_cast<const char*>(found) - start);
    unsigned char lowest = 0xFF;  // a minimum the compiler can vectorise
    for (std::size_t i = 0; i < size; ++i)
        lowest = std::min(lowest, static_cast<unsigned char>(start[i]));
    // A CR, NUL, tab or end-of-file byte is 0x1A or lower and sends the line to the slow path. The
    // unsigned comparison keeps bytes from 0x80 up on the fast one. An empty line leaves 0xFF and
    // passes.
    if (lowest <= static_cast<unsigned char>(kEndOfFile))
        return false;
    line.assign(start, size + 1);
    reader.position += size + 1;
    return true;
}

}  // namespace

bool readTextLine(TextReader& reader, std::string& line, std::size_t maxChars) {
    line.clear();
    if (reader.fd < 0)
        return false;
    if (reader.position < reader.length && readPlainLine(reader, line, maxChars))
        return true;
    // Kept apart from the line's length, because a line that begins with NUL is returned empty and
    // still counts as read.
    bool readAny = false;
    std::size_t nul = std::string::npos;
    // A longer line is delivered in pieces: with maxChars 4, "abcdef\n" gives "abcd" and then
    // "ef\n".
    while (line.size() < maxChars) {
        if (reader.position >= reader.length && !refill(reader))
            break;
        char c = reader.block[reader.position];
        if (c == kEndOfFile) {
            // Nothing after the end-of-file byte is ever read.
            reader.atEnd = true;
            reader.length = reader.position;
            break;
        }
        if (c == '\r') {
            if (reader.position + 1 >= reader.length) {
                // Need the next byte to know whether this CR starts a CR LF pair.
                refill(reader);
            }
            // Tested again after the refill, which may have moved the CR to position 0. A CR
            // without a following LF stays in the line as an ordinary character.
            if (reader.position + 1 < reader.length && reader.block[reader.position + 1] == '\n') {
                ++reader.position;
                c = '\n';
            }
        }
        ++reader.position;
        readAny = true;
        if (c == '\0' && nul == std::string::npos)
            nul = line.size();
        line.push_back(c);
        if (c == '\n')
            break;
    }
    // The cut waits until the whole line is consumed, so "ab", NUL, "cd\n" returns "ab" and the
    // next call starts on the following line.
    if (nul != std::string::npos)
        line.resize(nul);
    return readAny;
}

void closeTextFile(TextReader& reader) {
    if (reader.fd >= 0)
        ::close(reader.fd);
    reader.fd = -1;
    reader.block.clear();
    reader.block.shrink_to_fit();
}

}  // namespace calsum
