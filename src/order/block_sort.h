#pragma once
// Orders the downloads list by caller: each block (a heading line, its file lines and its
// "*" line) moves whole, by its heading.
#include <string>
#include <vector>

namespace calsum {

// Lines as read, line ends included. A block runs from a heading to the next heading;
// lines before the first heading stay first. Equal headings keep their order.
std::vector<std::string> orderCallerBlocks(const std::vector<std::string>& lines);
// Reads the named list, orders its blocks and writes it back under the same name.
// A file that cannot be read is left as it is.
void sortDownloadsFile(const std::string& name);

}  // namespace calsum
