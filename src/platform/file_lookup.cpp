/*
 * Opens a text file by its exact name first, then by its case-blind match.
 */
#include "platform/file_lookup.h"

#include <cerrno>

#include "platform/open_text_file.h"

namespace calsum {

bool openTextFileAnyCase(TextReader& reader, const std::string& name, std::string* opened) {
    std::string tried = name;
    bool open = openTextFile(reader, name);
    // Other errors, such as denied access, are reported without a search.
    if (!open && reader.error == ENOENT) {
        tried = lookupFile(name);
        open = tried != name && openTextFile(reader, tried);
    }
    if (open && opened != nullptr)
        *opened = tried;
    return open;
}

}  // namespace calsum
