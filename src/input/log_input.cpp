/*
 * Opens the log, then routes its reads through a source that detects gzip.
 */
#include "input/log_input.h"

#include "input/unpacked_source.h"
#include "platform/file_lookup.h"
#include "platform/open_text_file.h"

namespace calsum {

bool openLog(TextReader& reader, const std::string& name) {
    const bool opened = name == "-" ? openStandardInput(reader) : openTextFileAnyCase(reader, name);
    if (!opened)
        return false;
    // The source copies fd, so opening comes first, and keeps a pointer to calls, which must
    // outlive it.
    reader.source = unpackedSource(*reader.calls, reader.fd);
    return true;
}

}  // namespace calsum
