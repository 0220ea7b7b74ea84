#include "log/dos_path.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "text/ascii.h"

namespace calsum {
using dos_path_detail::driveLength;
using dos_path_detail::kKnownEntries;
namespace {

constexpr std::size_t kNone = std::string_view::npos;

// Where the leaf of a path starts, and its last '.' (kNone without one).
struct Leaf {
    std::size_t start;
    std::size_t dot;
};

// The leaf lies in the path: views of it need no bounds checks.
DosFileName splitAt(std::string_view path, Leaf leaf) {
    const std::size_t end = leaf.dot == kNone ? path.size() : leaf.dot;
    DosFileName name{{path.data() + leaf.start, std::min(end - leaf.start, kBaseNameChars)}, {}};
    if (leaf.dot != kNone)
        name.extension = {path.data() + leaf.dot,
                          std::min(path.size() - leaf.dot, kExtensionChars)};
    return name;
}

// One pass from the end finds the leaf's last '.' and the separator before the leaf.
Leaf scannedLeaf(std::string_view path) {
    const std::size_t drive = driveLength(path);
    Leaf leaf{path.size(), kNone};
    while (leaf.start > drive && path[leaf.start - 1] != '\\' && path[leaf.start - 1] != '/') {
        --leaf.start;
        if (leaf.dot == kNone && path[leaf.start] == '.')
            leaf.dot = leaf.start;
    }
    return leaf;
}

}  // namespace

DosFileName dosFileName(std::string_view path) {
    return splitAt(path, scannedLeaf(path));
}

NameKey loweredFileNameKey(std::string_view path) {
    const DosFileName name = dosFileName(path);
    char lowered[kKeyedBytes];  // room for the key's reads
    char* end = std::transform(name.base.begin(), name.base.end(), lowered, lowerAscii);
    end = std::transform(name.extension.begin(), name.extension.end(), end, lowerAscii);
    return nameKey(std::string_view(lowered, static_cast<std::size_t>(end - lowered)));
}

namespace dos_path_detail {

KnownKey learnKey(ChunkKeys& known, std::size_t free, uint64_t low, uint64_t high, std::size_t leaf,
                  std::string_view path) {
    const NameKey key = loweredFileNameKey(path);
    if (2 * known.used >= kKnownEntries)
        return {key, kNotKept};
    known.entries[free] = {low, high, static_cast<uint32_t>(leaf), true, key};
    ++known.used;
    return {key, free};
}

}  // namespace dos_path_detail
}  // namespace calsum
