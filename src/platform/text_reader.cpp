/*
 * Reads DOS text lines from a file or from bytes in memory through the same buffer and the same
 * readTextLine. For a file, refill fetches blocks with readFromFile; for memory, the block holds
 * everything from the start and atEnd stops refill from asking for more. Both kinds end with
 * closeTextFile, which also empties a reader before it is used for memory.
 */
#include "platform/text_file.h"

#include <algorithm>
#include <cstring>

#include "platform/system_file.h"

namespace calsum {
namespace {

constexpr std::size_t kBlockSize = 1 << 16;
constexpr char kEndOfFile = 0x1A;

bool refill(TextReader& reader) {
    if (reader.atEnd)
        return false;
    std::size_t keep = reader.length - reader.position;
    if (keep > 0)
        std::memmove(reader.block.data(), reader.block.data() + reader.position, keep);
    reader.position = 0;
    reader.length = keep;
    if (reader.length < reader.block.size()) {
        long long n = readFromFile(reader.fd, reader.block.data() + reader.length,
                                   reader.block.size() - reader.length, reader.error);
        // A failure also sets atEnd, and text gathered before it is still returned as a line.
        // Callers must look at readError after the last line to tell a failure from a normal end.
        if (n < 0)
            reader.readError = true;
        if (n <= 0)
            reader.atEnd = true;
        else
            reader.length += static_cast<std::size_t>(n);
    }
    return reader.length > reader.position;
}

}  // namespace

bool openTextFile(TextReader& reader, const std::string& name) {
    // Reset first, since openFileForReading sets it on failure; the other fields change only after
    // a successful open.
    reader.error = 0;
    int fd = openFileForReading(name, reader.error);
    if (fd < 0)
        return false;
    reader.fd = fd;
    reader.memory = false;
    reader.block.assign(kBlockSize, '\0');
    reader.position = 0;
    reader.length = 0;
    reader.atEnd = false;
    reader.readError = false;
    return true;
}

void openMemoryReader(TextReader& reader, std::string_view bytes) {
    // Closes a file the reader may still hold and empties the block, so bytes must not point into
    // this reader's own block. The text is then copied, and the caller's buffer need not outlive
    // the call.
    closeTextFile(reader);
    reader.memory = true;
    reader.block.assign(bytes.begin(), bytes.end());
    reader.position = 0;
    reader.length = bytes.size();
    reader.atEnd = true;  // nothing more to read
    reader.readError = false;
    reader.error = 0;
}

namespace {

// Most lines are plain: a run of bytes above 0x1A ending in LF, all inside the block.
bool readPlainLine(TextReader& reader, std::string& line, std::size_t maxChars) {
    const char* start = reader.block.data() + reader.position;
    std::size_t window = std::min(maxChars, reader.length - reader.position);
    const void* found = std::memchr(start, '\n', window);
    if (found == nullptr)
        return false;
    std::size_t size = static_cast<std::size_t>(static_cast<const char*>(found) - start);
    unsigned char lowest = 0xFF;  // a minimum the compiler can vectorise
    for (std::size_t i = 0; i < size; ++i)
        lowest = std::min(lowest, static_cast<unsigned char>(start[i]));
    if (lowest <= static_cast<unsigned char>(kEndOfFile))
        return false;
    line.assign(start, size + 1);
    reader.position += size + 1;
    return true;
}

}  // namespace

bool readTextLine(TextReader& reader, std::string& line, std::size_t maxChars) {
    line.clear();
    // A memory reader has fd -1 as well, so the flag is what separates it from a closed one.
    if (reader.fd < 0 && !reader.memory)
        return false;
    if (reader.position < reader.length && readPlainLine(reader, line, maxChars))
        return true;
    bool readAny = false;
    std::size_t nul = std::string::npos;
    while (line.size() < maxChars) {
        // Unread bytes are used up before refill is asked, which is why a memory reader delivers
        // its whole text although atEnd is already true.
        if (reader.position >= reader.length && !refill(reader))
            break;
        char c = reader.block[reader.position];
        if (c == kEndOfFile) {
            // Nothing after the end-of-file byte is ever read.
            reader.atEnd = true;
            // Dropping the rest of the block matters as much as atEnd: otherwise the bytes after
            // 0x1A would still count as unread. Later calls find nothing left and return false.
            reader.length = reader.position;
            break;
        }
        if (c == '\r') {
            if (reader.position + 1 >= reader.length) {
                // Need the next byte to know whether this CR starts a CR LF pair.
                refill(reader);
            }
            if (reader.position + 1 < reader.length && reader.block[reader.position + 1] == '\n') {
                // Skipping the CR makes the pair count as one character towards maxChars: "ab\r\n"
                // fits in 3.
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
    if (nul != std::string::npos)
        line.resize(nul);
    return readAny;
}

void closeTextFile(TextReader& reader) {
    int ignored = 0;  // nothing was written: a failed close loses nothing
    if (reader.fd >= 0)
        closeFile(reader.fd, ignored);
    // After this readTextLine returns false. readError and error keep their values, so a failure
    // can still be reported after the close.
    reader.fd = -1;
    reader.memory = false;
    reader.block.clear();
    reader.block.shrink_to_fit();
}

}  // namespace calsum
