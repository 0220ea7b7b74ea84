#pragma once
// What the system-specific halves of the test support share.
#include <map>
#include <string>
#include <vector>

namespace calsum::test {

// The environment of a run of the binary: the inherited "NAME=value" entries with the
// clock pinned, NO_COLOR dropped and the changes applied (an empty value unsets).
std::vector<std::string> childEnvironment(const std::vector<std::string>& inherited,
                                          const std::map<std::string, std::string>& changes);

}  // namespace calsum::test
