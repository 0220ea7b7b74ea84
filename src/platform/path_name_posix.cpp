/*
 * Splits POSIX names at '/' alone; a backslash or colon is ordinary.
 */
#include "platform/internal/path_name.h"

namespace calsum {

bool isPathSeparator(char c) {
    return c == '/';
}

}  // namespace calsum
