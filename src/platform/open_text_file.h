#pragma once
// DOS text readers and writers on the system's files, opened by name.
#include <string>

#include "text/text_file.h"

namespace calsum {

// Opens a regular file (or device) for reading; a directory counts as a failure
// (error EISDIR). On failure reader.error holds errno.
bool openTextFile(TextReader& reader, const std::string& name);
// Creates (or truncates) a file for writing; on failure writer.error holds errno.
bool createTextFile(TextWriter& writer, const std::string& name);
// Creates a new file; fails when any file or link of that name exists.
bool createTextFileExclusive(TextWriter& writer, const std::string& name);
// A writer on a descriptor the platform layer opened itself.
void attachTextFile(TextWriter& writer, int fd);

}  // namespace calsum
