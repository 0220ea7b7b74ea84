#include "order/unique_name.h"

#include <sys/stat.h>

#include <cerrno>

namespace calsum {
namespace {

// lstat, so that a dangling link counts as taken. A failure other than a missing file
// (no access, say) is left to the creation to report.
bool nameTaken(const std::string& name) {
    struct stat info;
    return ::lstat(name.c_str(), &info) == 0;
}

}  // namespace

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
        if (nameTaken(name))
            continue;
        if (createTextFileExclusive(writer, name))
            return true;
        // Someone else took the name between the test and the creation.
        if (errno != EEXIST)
            return false;
    }
    name = kUniqueNamePattern;
    return false;
}

}  // namespace calsum
