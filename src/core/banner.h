#pragma once
// The description line and the version banner line shown on screens and in reports.

namespace calsum {

inline constexpr const char* kDescriptionLine =
    "CalSum -- Generates statistical reports on Opus log files\n";
inline constexpr const char* kVersionBanner = "Version " CALSUM_VERSION "\n";

}  // namespace calsum
