#pragma once
// Where the log is read from: a file named as the board names it, or standard input.
#include <string>

#include "text/text_file.h"

namespace calsum {

// Opens the log for reading: "-" is standard input (as bytes, never found by name);
// any other name is looked up as DOS would (see openTextFileAnyCase). Either way a gzip
// log is unpacked as it is read. On failure reader.error holds errno.
bool openLog(TextReader& reader, const std::string& name);

}  // namespace calsum
