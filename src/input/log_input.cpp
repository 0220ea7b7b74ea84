#include "input/log_input.h"

#include "input/unpacked_source.h"
#include "platform/file_lookup.h"
#include "platform/open_text_file.h"

namespace calsum {

bool openLog(TextReader& reader, const std::string& name) {
    const bool opened = name == "-" ? openStandardInput(reader) : openTextFileAnyCase(reader, name);
    if (!opened)
        return false;
    // Standard input starts where it stands, as if the file began there.
    reader.source =
        unpackedSource(*reader.calls, reader.fd, name == "-" ? standingOffset(reader) : 0);
    return true;
}

}  // namespace calsum
