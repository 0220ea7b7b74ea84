#include "platform/file_lookup.h"

#include <cerrno>

#include "platform/open_text_file.h"

namespace calsum {

bool openTextFileAnyCase(TextReader& reader, const std::string& name) {
    if (openTextFile(reader, name))
        return true;
    if (reader.error != ENOENT)
        return false;
    const std::string match = lookupFile(name);
    return match != name && openTextFile(reader, match);
}

}  // namespace calsum
