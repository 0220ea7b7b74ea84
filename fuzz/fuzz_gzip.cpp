// The log's byte source on arbitrary file contents held in memory: a file that begins with
// the gzip magic is unpacked member after member, anything else passes through. The first
// byte sets how many bytes the file gives a read (as a pipe gives them) and how many the
// reader asks for, the second where the source is positioned for a second read; the rest
// is the file. Whatever the bytes, the source ends (with its bytes, or a failure and its
// reason), a plain file comes through unchanged, and the second read from the position
// gives what the first gave from there, with the same end.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "input/unpacked_source.h"
#include "text/text_file.h"

namespace {

// A bomb may unpack 64 KiB to 64 MiB: what is read past this adds nothing.
constexpr std::size_t kMostBytes = std::size_t{1} << 20;
constexpr std::size_t kTrickle = 4096;

struct MemoryFile {
    std::string_view bytes;
    std::size_t position = 0;
    std::size_t largestRead = 0;  // a pipe hands over little at a time
};

MemoryFile file;

long long readMemory(int, char* buffer, std::size_t size, int&) {
    // Small reads at the start, where the kind is told; then as much as is asked for, so
    // that a long file costs no more than its bytes.
    const std::size_t largest = file.position < kTrickle ? file.largestRead : size;
    const std::size_t n = std::min({size, largest, file.bytes.size() - file.position});
    std::copy_n(file.bytes.data() + file.position, n, buffer);
    file.position += n;
    return static_cast<long long>(n);
}

bool seekMemory(int, uint64_t offset, int&) {
    file.position = static_cast<std::size_t>(std::min<uint64_t>(offset, file.bytes.size()));
    return true;
}

bool closeMemory(int, int&) {
    return true;
}

const calsum::FileCalls kMemoryCalls = {readMemory, nullptr, closeMemory, seekMemory, nullptr};

void check(bool holds, const char* what) {
    if (holds)
        return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

struct Read {
    std::string bytes;
    bool failed = false;
    std::string reason;
};

// Everything the source gives, in reads of `piece` bytes, up to `most` bytes.
Read readAll(calsum::ByteSource& source, std::size_t piece, std::size_t most) {
    Read read;
    std::string buffer(piece, '\0');
    int error = 0;
    while (read.bytes.size() < most) {
        const long long n = source.read(buffer.data(), buffer.size(), error, read.reason);
        if (n < 0) {
            read.failed = true;
            break;
        }
        if (n == 0)
            break;
        check(static_cast<std::size_t>(n) <= buffer.size(), "no more than was asked for");
        read.bytes.append(buffer.data(), static_cast<std::size_t>(n));
    }
    return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const std::size_t reads[4] = {1, 7, 512, std::size_t{1} << 16};
    const std::size_t pieces[4] = {1, 100, 4096, std::size_t{1} << 16};
    file = {{reinterpret_cast<const char*>(data) + 2, size - 2}, 0, reads[data[0] & 3]};
    const std::size_t piece = pieces[(data[0] >> 2) & 3];
    const bool gzip = file.bytes.size() >= 2 && static_cast<unsigned char>(file.bytes[0]) == 0x1F &&
                      static_cast<unsigned char>(file.bytes[1]) == 0x8B;

    calsum::ByteSource source = calsum::unpackedSource(kMemoryCalls, 0);
    // Asked for a byte at a time, an unpacked file is read less far; a plain one is read
    // whole, being no longer than the input.
    const std::size_t most = gzip ? std::min(kMostBytes, piece * kTrickle) : file.bytes.size() + 1;
    const Read first = readAll(source, piece, most);
    if (!gzip) {
        check(!first.failed && first.bytes == file.bytes, "a plain file passes through");
        return 0;
    }
    check(first.failed == !first.reason.empty(), "a failure has its reason");

    // Positioned anywhere in what was read, the source gives the same bytes from there.
    const std::size_t offset = first.bytes.size() * data[1] / 255;
    int error = 0;
    std::string reason;
    if (!source.seek(offset, error, reason)) {
        // Unpacking up to the offset may meet the damage that ended the first read.
        check(first.failed && reason == first.reason, "what was read can be reached again");
        return 0;
    }
    const Read second = readAll(source, piece, most - offset);
    const std::string_view rest = std::string_view(first.bytes).substr(offset);
    const std::size_t common = std::min(rest.size(), second.bytes.size());
    check(rest.substr(0, common) == std::string_view(second.bytes).substr(0, common),
          "the same bytes again");
    // Stopped short of the end, both reads may stop at different places; a damaged stream
    // fails again, though the bytes unpacked with the damage in one go are not given.
    if (!first.failed && first.bytes.size() >= most)
        return 0;
    check(second.failed == first.failed && second.reason == first.reason, "the same end");
    check(first.failed || second.bytes.size() == rest.size(), "the whole rest");
    return 0;
}
