#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "text/simd.h"
#include "text/text_file.h"

namespace calsum {
namespace {

constexpr std::size_t kBlockSize = 1 << 16;
constexpr char kEndOfFile = 0x1A;

// The file ends at the 0x1A at block position at: nothing from there on is read, and the
// map no longer reaches past it.
void endAtEndOfFileByte(TextReader& reader, std::size_t at) {
    reader.atEnd = true;
    reader.length = at;
    reader.scanned = std::min(reader.scanned, at);
}

bool refill(TextReader& reader) {
    if (reader.atEnd)
        return false;
    std::size_t keep = reader.length - reader.position;
    if (keep > 0)
        std::memmove(reader.block.data(), reader.block.data() + reader.position, keep);
    reader.blockStart += reader.position;
    reader.position = 0;
    reader.length = keep;
    reader.scanned = 0;
    const uint64_t readTo = reader.blockStart + reader.length;
    const std::size_t room = static_cast<std::size_t>(
        std::min<uint64_t>(reader.block.size() - reader.length,
                           reader.endOffset > readTo ? reader.endOffset - readTo : 0));
    if (room == 0 && reader.length < reader.block.size()) {
        reader.atEnd = true;  // the end that was set
    } else if (reader.length < reader.block.size()) {
        char* free = reader.block.data() + reader.length;
        long long n = reader.source.read
                          ? reader.source.read(free, room, reader.error, reader.reason)
                          : reader.calls->read(reader.fd, free, room, reader.error);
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

void attachTextReader(TextReader& reader, const FileCalls& calls, int fd) {
    reader.error = 0;
    reader.reason.clear();
    reader.calls = &calls;
    reader.fd = fd;
    reader.source = {};
    reader.memory = false;
    reader.block.assign(kBlockSize, '\0');
    restartTextReader(reader, 0, UINT64_MAX);
}

void restartTextReader(TextReader& reader, uint64_t offset, uint64_t endOffset) {
    reader.position = 0;
    reader.length = 0;
    reader.atEnd = false;
    reader.restToDrop = false;
    reader.scanned = 0;
    reader.readError = false;
    reader.blockStart = offset;
    reader.endOffset = endOffset;
}

void openMemoryReader(TextReader& reader, std::string_view bytes) {
    closeTextFile(reader);
    reader.memory = true;
    reader.block.assign(bytes.begin(), bytes.end());
    reader.position = 0;
    reader.length = bytes.size();
    reader.atEnd = true;  // nothing more to read
    reader.restToDrop = false;
    reader.scanned = 0;
    reader.readError = false;
    reader.error = 0;
    reader.reason.clear();
    reader.blockStart = 0;
    reader.endOffset = UINT64_MAX;
}

namespace {

#if CALSUM_SSE2
// Bit i set when byte i of the 16 at bytes is above 0x1A: exactly those reach 0x80 or more
// when 0x65 is added with saturation.
unsigned highBits(const char* bytes) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_adds_epu8(chunk, _mm_set1_epi8(0x7F - kEndOfFile))));
}

uint64_t lowBits64(const char* bytes) {
    uint64_t high = 0;
    for (unsigned chunk = 0; chunk < 4; ++chunk)
        high |= uint64_t{highBits(bytes + 16 * chunk)} << (16 * chunk);
    return ~high;
}
#endif

// The first byte at or below 0x1A among the first `window` bytes, or `window`. LF, CR,
// NUL and 0x1A all lie there, so one pass finds the line end and whether the line needs a
// closer look.
std::size_t firstLowByte(const char* bytes, std::size_t window) {
    for (std::size_t at = 0; at < window; ++at)
        if (static_cast<unsigned char>(bytes[at]) <= static_cast<unsigned char>(kEndOfFile))
            return at;
    return window;
}

// Most lines are plain: a run of bytes above 0x1A ending in LF or CR LF (as the board
// writes its log), all inside the block. The length of the plain line's text at the
// reader's position, with lineEnd set to the bytes of its line end; lineEnd stays 0 for any
// other line.
std::size_t plainLineText(const TextReader& reader, std::size_t maxChars, std::size_t& lineEnd) {
    const char* start = reader.block.data() + reader.position;
    const std::size_t available = reader.length - reader.position;
    const std::size_t window = std::min(maxChars, available);
    const std::size_t text = firstLowByte(start, window);
    if (text == window)
        return text;  // longer than one piece, or running past the block: no line end
    if (start[text] == '\n')
        lineEnd = 1;
    else if (text + 1 < available && start[text] == '\r' && start[text + 1] == '\n')
        lineEnd = 2;
    else
        return 0;
    return text;
}

bool readPlainLine(TextReader& reader, std::string& line, std::size_t maxChars) {
    std::size_t lineEnd = 0;
    const std::size_t text = plainLineText(reader, maxChars, lineEnd);
    if (lineEnd == 0)
        return false;
    line.assign(reader.block.data() + reader.position, text);
    line.push_back('\n');
    reader.position += text + lineEnd;
    return true;
}

// One piece of at most maxChars characters, as DOS text reads it: the plain line whole, any
// other a byte at a time. Sets cut when the piece took maxChars characters and its line
// goes on.
bool readPiece(TextReader& reader, std::string& line, std::size_t maxChars, bool& cut) {
    line.clear();
    cut = false;
    if (reader.fd < 0 && !reader.memory)
        return false;
    if (reader.position < reader.length && readPlainLine(reader, line, maxChars))
        return true;
    bool readAny = false;
    std::size_t nul = std::string::npos;
    while (line.size() < maxChars) {
        if (reader.position >= reader.length && !refill(reader))
            break;
        char c = reader.block[reader.position];
        if (c == kEndOfFile) {
            // Nothing after the end-of-file byte is ever read.
            endAtEndOfFileByte(reader, reader.position);
            break;
        }
        if (c == '\r') {
            if (reader.position + 1 >= reader.length) {
                // Need the next byte to know whether this CR starts a CR LF pair.
                refill(reader);
            }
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
    cut = line.size() == maxChars && line.back() != '\n';
    if (nul != std::string::npos)
        line.resize(nul);
    return readAny;
}

// Where byte c first stands among the n at bytes, or n.
std::size_t findByte(const char* bytes, std::size_t n, char c) {
    const void* found = std::memchr(bytes, c, n);
    return found == nullptr ? n : static_cast<std::size_t>(static_cast<const char*>(found) - bytes);
}

// Passes over the rest of a line that was longer than one piece, up to and with its line
// feed (the LF of a CR LF is that line feed too); a 0x1A on the way still ends the file.
void dropRest(TextReader& reader) {
    reader.restToDrop = false;
    do {
        const char* start = reader.block.data() + reader.position;
        const std::size_t available = reader.length - reader.position;
        const std::size_t rest = findByte(start, available, '\n');
        if (const std::size_t end = findByte(start, rest, kEndOfFile); end < rest) {
            endAtEndOfFileByte(reader, reader.position + end);
            reader.position = reader.length;
            return;
        }
        if (rest < available) {
            reader.position += rest + 1;
            return;
        }
        reader.position = reader.length;
    } while (refill(reader));
}

}  // namespace

uint64_t nextLineOffset(TextReader& reader) {
    if (reader.restToDrop)
        dropRest(reader);
    return reader.blockStart + reader.position;
}

bool readTextLine(TextReader& reader, std::string& line, std::size_t maxChars) {
    bool cut = false;
    return readPiece(reader, line, maxChars, cut);
}

namespace {

constexpr std::size_t kMapBits = kLowByteMapBits;

// The map of low bytes for every whole 64 bytes of the block, made once per block: a
// line then costs a look at one or two words of it instead of a scan of its bytes.
__attribute__((noinline)) void mapLowBytes(TextReader& reader) {
    const std::size_t words = reader.length / kMapBits;
    if (reader.lowBytes.size() < words + 2)
        reader.lowBytes.resize(words + 2);
    for (std::size_t word = reader.scanned / kMapBits; word < words; ++word) {
        const char* bytes = reader.block.data() + word * kMapBits;
        assert(word * kMapBits + kMapBits <= reader.length);  // the 64 bytes mapped
#if CALSUM_SSE2
        reader.lowBytes[word] = lowBits64(bytes);
#else
        uint64_t bits = 0;
        for (std::size_t at = 0; at < kMapBits; ++at)
            bits |= uint64_t{static_cast<unsigned char>(bytes[at]) <=
                             static_cast<unsigned char>(kEndOfFile)}
                    << at;
        reader.lowBytes[word] = bits;
#endif
    }
    reader.scanned = words * kMapBits;
}

// Where the first low byte at or after from stands, if the map shows one before limit
// (both within the mapped bytes); limit when there is none.
std::size_t nextLowByte(const TextReader& reader, std::size_t from, std::size_t limit) {
    std::size_t word = from / kMapBits;
    uint64_t bits = reader.lowBytes[word] & (~uint64_t{0} << (from % kMapBits));
    while (bits == 0) {
        if (++word * kMapBits >= limit)
            return limit;
        bits = reader.lowBytes[word];
    }
    return std::min(limit, word * kMapBits + static_cast<std::size_t>(std::countr_zero(bits)));
}

// The line at the reader's position from the map, as plainLineText finds it, and the long
// line whose first piece holds no low byte; false for every other line, and for a line
// that runs past the mapped bytes.
bool mappedLine(TextReader& reader, std::string_view& line, std::size_t maxChars) {
    const std::size_t from = reader.position;
    if (from + maxChars + 2 > reader.scanned)
        return false;
    const std::size_t text = nextLowByte(reader, from, from + maxChars) - from;
    if (text == maxChars) {
        line = std::string_view(reader.block.data() + from, text);
        reader.position += text;
        reader.restToDrop = true;
        return true;
    }
    return takeMappedLine(reader, line, text);
}

}  // namespace

bool readUnmappedLogLine(TextReader& reader, std::string_view& line, std::string& spill,
                         std::size_t maxChars) {
    if (reader.restToDrop)
        dropRest(reader);
    if (reader.position + maxChars + 2 > reader.scanned)
        mapLowBytes(reader);
    if (reader.position < reader.length && mappedLine(reader, line, maxChars))
        return true;
    const bool open = reader.fd >= 0 || reader.memory;
    std::size_t lineEnd = 0;
    std::size_t text = 0;
    if (open && reader.position < reader.length)
        text = plainLineText(reader, maxChars, lineEnd);
    char* start = reader.block.data() + reader.position;
    if (lineEnd == 0 && text == maxChars) {
        // A long line with nothing to fold in its first piece: that piece where it lies.
        line = std::string_view(start, text);
        reader.position += text;
        reader.restToDrop = true;
        return true;
    }
    if (lineEnd == 0) {
        bool cut = false;
        const bool read = readPiece(reader, spill, maxChars, cut);
        reader.restToDrop = cut;
        line = spill;
        return read;
    }
    start[text] = '\n';  // the CR of CR LF: the block is never read there again
    line = std::string_view(start, text + 1);
    reader.position += text + lineEnd;
    return true;
}

void closeTextFile(TextReader& reader) {
    int ignored = 0;  // nothing was written: a failed close loses nothing
    if (reader.fd >= 0)
        reader.calls->close(reader.fd, ignored);
    reader.fd = -1;
    reader.source = {};
    reader.memory = false;
    reader.block.clear();
    reader.block.shrink_to_fit();
}

}  // namespace calsum
