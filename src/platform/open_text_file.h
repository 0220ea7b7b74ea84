#pragma once
// DOS text readers and writers on the system's files, opened by name.
#include <cstdint>
#include <string>

#include "text/text_file.h"

namespace calsum {

// Opens a regular file (or device) for reading; a directory counts as a failure
// (error EISDIR). On failure reader.error holds errno.
bool openTextFile(TextReader& reader, const std::string& name);
// A reader on standard input, as bytes, through a descriptor of its own (closing the
// reader leaves standard input open). On failure reader.error holds errno.
bool openStandardInput(TextReader& reader);
// Reads the open file again from offset on, and only up to endOffset: as if the file
// began at offset and ended there. False (reader.error set) when it cannot be positioned.
bool rereadTextFile(TextReader& reader, uint64_t offset, uint64_t endOffset);
// Where the reader's regular file stands (standard input perhaps not at its start): the
// offset its bytes are read from; 0 for any other file.
uint64_t standingOffset(const TextReader& reader);
// The reader reads a plain file, which can be read twice (not a pipe, a FIFO or a device).
bool readsPlainFile(const TextReader& reader);
// Creates (or truncates) a file for writing; on failure writer.error holds errno.
bool createTextFile(TextWriter& writer, const std::string& name);
// Creates a new file; fails when any file or link of that name exists.
bool createTextFileExclusive(TextWriter& writer, const std::string& name);
// A writer on a descriptor the platform layer opened itself.
void attachTextFile(TextWriter& writer, int fd);

}  // namespace calsum
