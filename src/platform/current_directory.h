#pragma once
// Where names without a directory are looked up, as the operator's texts give it.
#include <string>

namespace calsum {

// The current directory as the system gives it; empty when it cannot say.
std::string currentDirectory();
// Whether the name holds no directory part, so that it is looked up in the current one.
bool inCurrentDirectory(const std::string& name);
// The name with the current directory before it, unless it is absolute already.
std::string absolutePath(const std::string& name);

}  // namespace calsum
