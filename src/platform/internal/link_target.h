#pragma once
// A name with the symbolic links at its end followed, so that a report is written where
// its link leads and two names of one place are seen as one.
#include <string>

namespace calsum {

// The name itself when it is no link; otherwise the name its chain of links ends in, as a
// name relative to the current directory, whether that exists or not. A chain that does
// not end (a loop) stops where it was.
std::string followLinks(const std::string& name);

}  // namespace calsum
