#include "log/dos_path.h"

namespace calsum {
namespace {

constexpr std::size_t kBaseNameChars = 8;
constexpr std::size_t kExtensionChars = 4;

}  // namespace

std::string dosFileName(std::string_view path) {
    std::size_t start = path.size() >= 2 && path[1] == ':' ? 2 : 0;
    for (std::size_t i = path.size(); i > start; --i) {
        if (path[i - 1] == '\\' || path[i - 1] == '/') {
            start = i;
            break;
        }
    }
    const std::string_view leaf = path.substr(start);
    const std::size_t dot = leaf.rfind('.');
    std::string name(leaf.substr(0, dot).substr(0, kBaseNameChars));
    if (dot != std::string_view::npos)
        name.append(leaf.substr(dot, kExtensionChars));
    return name;
}

}  // namespace calsum
