#include "input/unpacked_source.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

namespace calsum {
namespace {

constexpr std::size_t kInputSize = 1 << 16;
constexpr unsigned char kGzipMagic[2] = {0x1F, 0x8B};
// zlib's window bits for a gzip stream only (no zlib or raw deflate stream).
constexpr int kGzipWindowBits = 16 + MAX_WBITS;

struct Unpacker {
    const FileCalls* calls = nullptr;
    int fd = -1;
    uint64_t base = 0;  // the file offset where the bytes begin
    std::vector<unsigned char> input = std::vector<unsigned char>(kInputSize);
    z_stream stream{};    // its next_in and avail_in are the input not used yet, also when plain
    bool looked = false;  // the first bytes have told the kind
    bool gzip = false;
    bool inflating = false;  // inflateInit2 succeeded: inflateEnd is owed
    bool memberEnded = false;
    bool inputEnded = false;

    Unpacker() = default;
    Unpacker(const Unpacker&) = delete;
    Unpacker& operator=(const Unpacker&) = delete;
    ~Unpacker() {
        if (inflating)
            inflateEnd(&stream);
    }
};

// Reads more input into the buffer after `kept` bytes already there; false on a read error.
bool readInput(Unpacker& u, std::size_t kept, int& error) {
    const long long n = u.calls->read(u.fd, reinterpret_cast<char*>(u.input.data()) + kept,
                                      u.input.size() - kept, error);
    if (n < 0)
        return false;
    if (n == 0)
        u.inputEnded = true;
    u.stream.next_in = u.input.data();
    u.stream.avail_in = static_cast<uInt>(kept + static_cast<std::size_t>(n));
    return true;
}

// The first two bytes tell the kind; a pipe may deliver them one read at a time.
bool lookAtStart(Unpacker& u, int& error, std::string& reason) {
    u.looked = true;
    do {
        if (!readInput(u, u.stream.avail_in, error))
            return false;
    } while (u.stream.avail_in < 2 && !u.inputEnded);
    u.gzip = u.stream.avail_in >= 2 && std::memcmp(u.input.data(), kGzipMagic, 2) == 0;
    if (!u.gzip)
        return true;
    const int result = inflateInit2(&u.stream, kGzipWindowBits);
    if (result != Z_OK) {
        reason = zError(result);
        return false;
    }
    u.inflating = true;
    return true;
}

long long readPlain(Unpacker& u, char* buffer, std::size_t size, int& error) {
    z_stream& s = u.stream;
    if (s.avail_in == 0)
        return u.inputEnded ? 0 : u.calls->read(u.fd, buffer, size, error);
    const std::size_t n = std::min<std::size_t>(size, s.avail_in);
    std::memcpy(buffer, s.next_in, n);
    s.next_in += n;
    s.avail_in -= static_cast<uInt>(n);
    return static_cast<long long>(n);
}

long long readUnpacked(Unpacker& u, char* buffer, std::size_t size, int& error,
                       std::string& reason) {
    z_stream& s = u.stream;
    const uInt room = static_cast<uInt>(std::min<std::size_t>(size, UINT_MAX));
    s.next_out = reinterpret_cast<Bytef*>(buffer);
    s.avail_out = room;
    while (s.avail_out == room) {
        if (s.avail_in == 0 && !u.inputEnded && !readInput(u, 0, error))
            return -1;
        if (u.memberEnded) {
            if (s.avail_in == 0)
                return 0;  // the input ends with a whole member
            // Another member, or data that is none: inflate tells which.
            inflateReset(&s);
            u.memberEnded = false;
        }
        const int result = inflate(&s, Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            u.memberEnded = true;
        } else if (result == Z_BUF_ERROR && u.inputEnded) {
            reason = "unexpected end of file";
            return -1;
        } else if (result != Z_OK && result != Z_BUF_ERROR) {
            reason = s.msg != nullptr ? s.msg : zError(result);
            return -1;
        }
    }
    return static_cast<long long>(room - s.avail_out);
}

long long readBytes(Unpacker& u, char* buffer, std::size_t size, int& error, std::string& reason) {
    if (!u.looked && !lookAtStart(u, error, reason))
        return -1;
    return u.gzip ? readUnpacked(u, buffer, size, error, reason)
                  : readPlain(u, buffer, size, error);
}

// A plain file is positioned itself; a compressed one is unpacked again from its start
// up to the offset.
bool seekBytes(Unpacker& u, uint64_t offset, int& error, std::string& reason) {
    if (!u.looked && !lookAtStart(u, error, reason))
        return false;
    u.stream.avail_in = 0;
    u.inputEnded = false;
    if (!u.gzip)
        return u.calls->seek(u.fd, u.base + offset, error);
    if (!u.calls->seek(u.fd, u.base, error))
        return false;
    inflateReset(&u.stream);
    u.memberEnded = false;
    std::vector<char> passed(kInputSize);
    while (offset > 0) {
        const long long n = readUnpacked(
            u, passed.data(), static_cast<std::size_t>(std::min<uint64_t>(offset, passed.size())),
            error, reason);
        if (n < 0)
            return false;
        if (n == 0)
            break;  // past the end: the next read gives nothing
        offset -= static_cast<uint64_t>(n);
    }
    return true;
}

// A plain file's length from base; none for a compressed one, or a first look that failed.
bool plainLength(Unpacker& u, uint64_t& length) {
    int error = 0;
    std::string reason;
    uint64_t size = 0;
    if ((!u.looked && !lookAtStart(u, error, reason)) || u.gzip || u.calls->plainSize == nullptr ||
        !u.calls->plainSize(u.fd, size) || size < u.base)
        return false;
    length = size - u.base;
    return true;
}

long long readAt(Unpacker& u, uint64_t offset, char* buffer, std::size_t size, int& error) {
    if (!u.calls->seek(u.fd, u.base + offset, error))
        return -1;
    long long got = 0;  // a plain file gives what it has; fewer bytes only at its end
    while (got < static_cast<long long>(size)) {
        const long long n =
            u.calls->read(u.fd, buffer + got, size - static_cast<std::size_t>(got), error);
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

}  // namespace

ByteSource unpackedSource(const FileCalls& calls, int fd, uint64_t base) {
    auto unpacker = std::make_shared<Unpacker>();
    unpacker->calls = &calls;
    unpacker->fd = fd;
    unpacker->base = base;
    return {[unpacker](char* buffer, std::size_t size, int& error, std::string& reason) {
                return readBytes(*unpacker, buffer, size, error, reason);
            },
            [unpacker](uint64_t offset, int& error, std::string& reason) {
                return seekBytes(*unpacker, offset, error, reason);
            },
            [unpacker](uint64_t& length) { return plainLength(*unpacker, length); },
            [unpacker](uint64_t offset, char* buffer, std::size_t size, int& error) {
                return readAt(*unpacker, offset, buffer, size, error);
            }};
}

}  // namespace calsum
