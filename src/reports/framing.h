#pragma once
// What both report writers share: the title centring, the banner lines of the head,
// rules, the follow-on test and the rewrite of lone zeros.
#include <string>
#include <string_view>

#include "core/store.h"
#include "text/ascii.h"
#include "text/text_file.h"

namespace calsum {

// "%10s%10s\n\n" with the description line and the version banner line.
void writeBannerLines(TextWriter& report);
// "%*s" with width length / 2 + 40: centres the title on an 80-column line.
void writeTitleLine(TextWriter& report, const std::string& title);
// count copies of c.
void writeRule(TextWriter& report, char c, int count);
// A follow-on file is referenced only when its name has at least 2 characters.
bool hasFollowOnFile(const ReportSettings& settings);
// A '0' with a blank on each side becomes '-'; position 0 never changes.
void zerosToDashes(std::string& line);

}  // namespace calsum
