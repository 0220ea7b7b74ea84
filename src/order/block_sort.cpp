#include "order/block_sort.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "order/record_sort.h"
#include "platform/text_file.h"

namespace calsum {
namespace {

// No line is ever cut: the list is rewritten from what is read.
constexpr std::size_t kWholeLine = std::numeric_limits<std::size_t>::max();

bool isHeading(const std::string& line) {
    return line.empty() || (line[0] != '=' && line[0] != '*');
}

struct Block {
    std::size_t first = 0;  // index of the heading line
    std::size_t end = 0;    // one past the block's last line
};

}  // namespace

std::vector<std::string> orderCallerBlocks(const std::vector<std::string>& lines) {
    std::vector<Block> blocks;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (isHeading(lines[i])) {
            if (!blocks.empty())
                blocks.back().end = i;
            blocks.push_back({i, lines.size()});
        }
    }
    // Lines before the first heading belong to no caller and stay first.
    const std::size_t leading = blocks.empty() ? lines.size() : blocks.front().first;
    std::stable_sort(blocks.begin(), blocks.end(), [&lines](const Block& a, const Block& b) {
        return compareNames(lines[a.first], lines[b.first]) < 0;
    });
    std::vector<std::string> ordered(lines.begin(),
                                     lines.begin() + static_cast<std::ptrdiff_t>(leading));
    ordered.reserve(lines.size());
    for (const Block& block : blocks)
        for (std::size_t i = block.first; i < block.end; ++i) ordered.push_back(lines[i]);
    return ordered;
}

void sortDownloadsFile(const std::string& name) {
    TextReader reader;
    if (!openTextFile(reader, name))
        return;
    std::vector<std::string> lines;
    std::string line;
    while (readTextLine(reader, line, kWholeLine)) lines.push_back(line);
    const bool readError = reader.readError;
    closeTextFile(reader);
    if (readError)
        return;

    TextWriter writer;
    if (!rewriteTextFile(writer, name))
        return;
    for (const std::string& text : orderCallerBlocks(lines)) writeText(writer, text);
    closeTextFile(writer);
}

}  // namespace calsum
