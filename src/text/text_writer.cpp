/*
 * Text goes through writeText, which stores line feeds as CR LF unless told not to and appends to
 * the caller's string or to pending. Pending is handed to the descriptor once it reaches 65536
 * bytes, on a flush and at the close. A failure stays recorded in the writer, so a caller can
 * write on and test only the result of closeTextFile.
 */
#include <cerrno>
#include <cstdarg>

#include "text/format.h"
#include "text/text_file.h"

namespace calsum {
namespace {

constexpr std::size_t kFlushThreshold = 1 << 16;

void fail(TextWriter& writer, int error) {
    if (!writer.failed)
        writer.error = error;
    writer.failed = true;
}

// dosLineEnds is not reset here: it stays as the caller set it.
void startWriter(TextWriter& writer, const FileCalls* calls, int fd) {
    writer.calls = calls;
    writer.fd = fd;
    writer.memory = nullptr;
    writer.pending.clear();
    writer.failed = false;
    writer.error = 0;
}

}  // namespace

void attachTextWriter(TextWriter& writer, const FileCalls& calls, int fd) {
    startWriter(writer, &calls, fd);
}

void openMemoryWriter(TextWriter& writer, std::string& sink) {
    startWriter(writer, nullptr, -1);
    writer.memory = &sink;
}

void writeText(TextWriter& writer, std::string_view text) {
    if (writer.fd < 0 && writer.memory == nullptr)
        return;
    std::string& out = writer.memory != nullptr ? *writer.memory : writer.pending;
    if (!writer.dosLineEnds)
        out.append(text);
    while (writer.dosLineEnds && !text.empty()) {
        std::size_t cut = text.find('\n');
        if (cut == std::string_view::npos) {
            out.append(text);
            break;
        }
        // "a\nb" is cut at 1: "a" and CR LF go out, then "b" on the next round.
        out.append(text.data(), cut).append("\r\n");
        text.remove_prefix(cut + 1);
    }
    if (writer.memory == nullptr && writer.pending.size() >= kFlushThreshold)
        flushTextFile(writer);
}

void writeFormat(TextWriter& writer, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatTextV(format, args);
    va_end(args);
    writeText(writer, text);
}

bool flushTextFile(TextWriter& writer) {
    std::string_view rest = writer.pending;
    while (writer.fd >= 0 && !rest.empty()) {
        int error = 0;
        long long n = writer.calls->write(writer.fd, rest.data(), rest.size(), error);
        if (n <= 0) {
            // A write that takes no bytes yet reports no error is recorded as a full disk; going
            // on could loop forever.
            fail(writer, n < 0 ? error : ENOSPC);
            break;
        }
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    // Emptied after a failure too: the unwritten rest is dropped, and failed keeps the loss known.
    writer.pending.clear();
    return !writer.failed;
}

bool closeTextFile(TextWriter& writer) {
    flushTextFile(writer);
    int error = 0;
    if (writer.fd >= 0 && !writer.calls->close(writer.fd, error))
        fail(writer, error);
    writer.fd = -1;
    writer.memory = nullptr;
    return !writer.failed;
}

}  // namespace calsum
