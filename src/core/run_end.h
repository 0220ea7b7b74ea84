#pragma once
// A step that ends the run returns the exit status; an empty value means "go on".
#include <optional>

namespace calsum {

using RunEnd = std::optional<int>;

inline constexpr int kExitNormal = 0;
inline constexpr int kExitCommandLine = 5;
inline constexpr int kExitFile = 6;
inline constexpr int kExitConfiguration = 7;
inline constexpr int kExitHelp = 8;
inline constexpr int kExitMemory = 9;
inline constexpr int kExitNoCaller = 10;

}  // namespace calsum
