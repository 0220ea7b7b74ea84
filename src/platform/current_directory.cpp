/*
 * Tells whether a name lacks a directory part, using directoryOf.
 */
#include "platform/current_directory.h"

#include "platform/internal/path_name.h"

namespace calsum {

bool inCurrentDirectory(const std::string& name) {
    return directoryOf(name).empty();
}

}  // namespace calsum
