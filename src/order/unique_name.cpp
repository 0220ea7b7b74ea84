#include "order/unique_name.h"

#include <cerrno>

namespace calsum {
std::string uniqueListName(int32_t index) {
    std::string name = "DLTMPAA.AAA";
    // The last letter changes fastest; position 7 holds the '.'.
    for (std::size_t position : {10u, 9u, 8u, 6u, 5u}) {
        name[position] = static_cast<char>('A' + index % 26);
        index /= 26;
    }
    return name;
}

bool createUniqueListFile(TextWriter& writer, std::string& name) {
    for (int32_t index = 0; index < kUniqueNameCount; ++index) {
        name = uniqueListName(index);
        // Exclusive creation refuses any existing name, a dangling link included.
        if (createTextFileExclusive(writer, name))
            return true;
        if (errno != EEXIST)
            return false;
    }
    name = kUniqueNamePattern;
    return false;
}

}  // namespace calsum
