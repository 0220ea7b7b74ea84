#pragma once
// DOS text files, alike on every system: written with CR LF line ends, read with CR LF
// folded to LF, 0x1A ending the file, and fgets-style reads of a bounded number of
// characters.
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace calsum {

// The system's calls under a reader or writer of a file, given by the layer that opened
// the file: the text code itself never calls the system.
struct FileCalls {
    long long (*read)(int fd, char* buffer, std::size_t size, int& error);  // 0 at the end
    long long (*write)(int fd, const char* bytes, std::size_t size, int& error);
    bool (*close)(int fd, int& error);
    bool (*seek)(int fd, uint64_t offset, int& error);  // the next read starts at offset
    bool (*plainSize)(int fd, uint64_t& size);          // false for a file that is not regular
};

// Where a reader's bytes come from when they do not come straight from its file: a
// compressed log, unpacked as it is read. read and seek work as FileCalls' do on the bytes
// it gives; a failure that is not the system's gives -1 (false) with its own text in
// reason, and error left as it was.
struct ByteSource {
    std::function<long long(char* buffer, std::size_t size, int& error, std::string& reason)> read;
    std::function<bool(uint64_t offset, int& error, std::string& reason)> seek;
    // For finding a period from the end of a plain file: the length of its bytes (false for
    // a compressed file or one that is not regular), and a read at an offset of them, after
    // which seek must position the stream before it is read on.
    std::function<bool(uint64_t& length)> plainLength;
    std::function<long long(uint64_t offset, char* buffer, std::size_t size, int& error)> readAt;
};

struct TextWriter {
    const FileCalls* calls = nullptr;
    int fd = -1;
    std::string* memory = nullptr;  // when set, the bytes go here instead of a file
    std::string pending;            // written but not yet handed to the system
    bool dosLineEnds = true;        // "\n" stored as CR LF (false: stored as it is)
    bool failed = false;            // some write (or the close) did not succeed
    int error = 0;                  // errno of the first failure
};

// A writer on a descriptor open for writing (the platform layer opens files by name).
void attachTextWriter(TextWriter& writer, const FileCalls& calls, int fd);
// A writer whose bytes are appended to sink (the same bytes a file would get).
void openMemoryWriter(TextWriter& writer, std::string& sink);
// Every "\n" is stored as CR LF (unless dosLineEnds is off); all other bytes unchanged.
void writeText(TextWriter& writer, std::string_view text);
void writeFormat(TextWriter& writer, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Hands the pending bytes to the system; false (and failed) when that did not succeed.
bool flushTextFile(TextWriter& writer);
// Closes the file; true when every write and the close succeeded.
bool closeTextFile(TextWriter& writer);

struct TextReader {
    const FileCalls* calls = nullptr;
    int fd = -1;
    ByteSource source;    // when set, the bytes of fd come through it
    bool memory = false;  // the bytes were given whole; nothing is read from a file
    std::vector<char> block;
    std::size_t position = 0;
    std::size_t length = 0;
    bool atEnd = false;       // end of file, 0x1A or a read error seen
    bool restToDrop = false;  // the last log line was longer than its piece
    // Bit i of the map set when block[i] is at or below 0x1A, for the block up to scanned;
    // two words past those are there to be read.
    std::vector<uint64_t> lowBytes;
    std::size_t scanned = 0;
    bool readError = false;
    int error = 0;                    // errno of a failed open or read
    std::string reason;               // the source's own text for a failed read, or empty
    uint64_t blockStart = 0;          // the file offset of block[0]
    uint64_t endOffset = UINT64_MAX;  // no byte at or after it is read
};

// A reader on a descriptor open for reading (the platform layer opens files by name).
void attachTextReader(TextReader& reader, const FileCalls& calls, int fd);
// A reader over bytes held in memory, read exactly as a file of those bytes.
void openMemoryReader(TextReader& reader, std::string_view bytes);
// Reads the next line, at most maxChars characters after CR LF folding, keeping its
// "\n" when it fits; the text is cut at its first NUL. False when nothing was read.
bool readTextLine(TextReader& reader, std::string& line, std::size_t maxChars);
// The log lines readLogLine's inline path does not take: a rest to pass over first, a line
// past the mapped bytes or longer than its piece, one that does not end in LF or CR LF.
bool readUnmappedLogLine(TextReader& reader, std::string_view& line, std::string& spill,
                         std::size_t maxChars);

inline constexpr std::size_t kLowByteMapBits = 64;

// The line of text characters and then LF or CR LF at the reader's position, as the map
// found its end; false, with nothing changed, for any other line end.
inline bool takeMappedLine(TextReader& reader, std::string_view& line, std::size_t text) {
    char* start = reader.block.data() + reader.position;
    assert(reader.position + text + 2 <= reader.length);  // both bytes after the text
    const bool crLf = start[text] == '\r' && start[text + 1] == '\n';
    if (!crLf && start[text] != '\n')
        return false;
    const std::size_t lineEnd = crLf ? 2 : 1;
    start[text] = '\n';  // the CR of CR LF: the block is never read there again
    line = std::string_view(start, text + 1);
    reader.position += text + lineEnd;
    return true;
}

// Reads the next line of a log: its first piece, as readTextLine reads it, and the rest of
// a longer line, up to and with its "\n", is passed over, so no part of one line is ever
// read as a line of its own. Without a copy: line shows the piece where it lies in the
// reader's block, or in spill when it must be put together; it stays valid until the next
// read. Inline for the plain line found in the map, so that the input phase's loop makes
// no call for it.
inline bool readLogLine(TextReader& reader, std::string_view& line, std::string& spill,
                        std::size_t maxChars) {
    const std::size_t from = reader.position;
    if (!reader.restToDrop && from + maxChars + 2 <= reader.scanned) {
        // A log line's end lies in the next three words of the map; a word past the mapped
        // bytes only gives an end past the piece.
        assert(from / kLowByteMapBits + 3 <= reader.lowBytes.size());  // the three words read
        const uint64_t* map = reader.lowBytes.data() + from / kLowByteMapBits;
        const std::size_t skip = from % kLowByteMapBits;
        std::size_t text = maxChars;
        if (const uint64_t bits = map[0] >> skip; bits != 0)
            text = static_cast<std::size_t>(std::countr_zero(bits));
        else if (map[1] != 0)
            text = kLowByteMapBits - skip + static_cast<std::size_t>(std::countr_zero(map[1]));
        else if (map[2] != 0)
            text = 2 * kLowByteMapBits - skip + static_cast<std::size_t>(std::countr_zero(map[2]));
        if (text < maxChars && takeMappedLine(reader, line, text))
            return true;
    }
    // Through a copy, so that the caller's view need not live in memory.
    std::string_view apart;
    const bool read = readUnmappedLogLine(reader, apart, spill, maxChars);
    line = apart;
    return read;
}
void closeTextFile(TextReader& reader);
// The file offset where the next log line starts (the rest of a long line read last
// passed over first).
uint64_t nextLineOffset(TextReader& reader);
// After the file was positioned at offset: reads on from there, and only up to endOffset,
// as if the file began at offset and ended there.
void restartTextReader(TextReader& reader, uint64_t offset, uint64_t endOffset);

}  // namespace calsum
