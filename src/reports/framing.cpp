/*
 * Supplies small formatting steps for reports: most write straight to the report, while
 * zerosToDashes edits a finished row before it is written.
 */
#include "reports/framing.h"

#include "core/banner.h"
#include "text/ascii.h"

namespace calsum {

void writeBannerLines(TextWriter& report) {
    writeFormat(report, "%10s%10s\n\n", kDescriptionLine, kVersionBanner);
}

void writeTitleLine(TextWriter& report, const std::string& title) {
    // A 20-character title gets width 50: 30 blanks before it and 30 columns left after it on an
    // 80-column line.
    int width = static_cast<int>(title.size() / 2 + 40);
    writeFormat(report, "%*s", width, title.c_str());
}

void writeRule(TextWriter& report, char c, int count) {
    // The test also keeps a negative count from becoming a huge size in the cast.
    if (count > 0)
        writeText(report, std::string(static_cast<std::size_t>(count), c));
}

bool hasFollowOnFile(const ReportSettings& settings) {
    return settings.followOnFile.size() >= 2;
}

void zerosToDashes(std::string& line) {
    // From one '0' to the next (a rewritten '0' is never a neighbour's blank).
    for (std::size_t i = line.find('0', 1); i != std::string::npos && i + 1 < line.size();
         i = line.find('0', i + 1)) {
        if (line[i - 1] == ' ' && line[i + 1] == ' ')
            line[i] = '-';
    }
}

}  // namespace calsum
