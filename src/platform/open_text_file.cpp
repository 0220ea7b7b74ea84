/*
 * Joins the text reader and writer to the system's descriptors: a name or standard input is opened
 * first, then its descriptor is attached with one shared table of calls. An opener that fails
 * returns false and leaves the error number in the reader or writer. Rereading and the offset
 * queries need a reader already attached.
 */
#include "platform/open_text_file.h"

#include "platform/internal/system_file.h"

namespace calsum {
namespace {

const FileCalls kSystemCalls = {readFromFile, writeToFile, closeFile, seekFile, regularFileSize};

bool openWriter(TextWriter& writer, const std::string& name, bool exclusive) {
    int error = 0;
    const int fd = openFileForWriting(name, exclusive, error);
    // Attached even when fd is -1; the error is stored afterwards, so attaching cannot overwrite
    // it.
    attachTextWriter(writer, kSystemCalls, fd);
    writer.error = error;
    return fd >= 0;
}

}  // namespace

bool openTextFile(TextReader& reader, const std::string& name) {
    int error = 0;
    const int fd = openFileForReading(name, error);
    if (fd < 0) {
        reader.error = error;
        return false;
    }
    attachTextReader(reader, kSystemCalls, fd);
    return true;
}

bool openStandardInput(TextReader& reader) {
    int error = 0;
    const int fd = duplicateStandardInput(error);
    if (fd < 0) {
        reader.error = error;
        return false;
    }
    attachTextReader(reader, kSystemCalls, fd);
    return true;
}

bool rereadTextFile(TextReader& reader, uint64_t offset, uint64_t endOffset) {
    if (reader.fd < 0)
        return false;
    // A source with its own seek is positioned through that, otherwise the descriptor itself
    // moves. The reader restarts only once this succeeded.
    if (reader.source.seek ? !reader.source.seek(offset, reader.error, reader.reason)
                           : !seekFile(reader.fd, offset, reader.error))
        return false;
    restartTextReader(reader, offset, endOffset);
    return true;
}

uint64_t standingOffset(const TextReader& reader) {
    uint64_t offset = 0;
    // Standard input redirected from a file with 100 bytes already consumed gives 100; a failed
    // query gives 0.
    return reader.fd >= 0 && isRegularFile(reader.fd) && currentOffset(reader.fd, offset) ? offset
                                                                                          : 0;
}

bool readsPlainFile(const TextReader& reader) {
    return reader.fd >= 0 && isRegularFile(reader.fd);
}

bool createTextFile(TextWriter& writer, const std::string& name) {
    return openWriter(writer, name, false);
}

bool createTextFileExclusive(TextWriter& writer, const std::string& name) {
    return openWriter(writer, name, true);
}

void attachTextFile(TextWriter& writer, int fd) {
    attachTextWriter(writer, kSystemCalls, fd);
}

}  // namespace calsum
