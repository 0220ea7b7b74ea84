#include "log/dos_path.h"

#include <algorithm>

namespace calsum {
DosFileName dosFileName(std::string_view path) {
    const std::size_t drive = path.size() >= 2 && path[1] == ':' ? 2 : 0;
    // One pass from the end finds the leaf's last '.' and the separator before the leaf.
    std::size_t start = path.size();
    std::size_t dot = std::string_view::npos;
    while (start > drive && path[start - 1] != '\\' && path[start - 1] != '/') {
        --start;
        if (dot == std::string_view::npos && path[start] == '.')
            dot = start;
    }
    const std::size_t end = dot == std::string_view::npos ? path.size() : dot;
    DosFileName name{path.substr(start, std::min(end - start, kBaseNameChars)), {}};
    if (dot != std::string_view::npos)
        name.extension = path.substr(dot, kExtensionChars);
    return name;
}

}  // namespace calsum
