#include "view/view_report.h"

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/run_end.h"
#include "platform/raw_file.h"
#include "platform/system_error.h"
#include "view/view_text.h"

namespace calsum {
namespace {

// Far more than the largest report the tables allow, so only something that is no
// report (an endless device, a stray pipe) is refused.
constexpr std::size_t kLargestReport = std::size_t{64} << 20;
constexpr std::size_t kBlockBytes = std::size_t{64} << 10;

}  // namespace

int viewReport(Console& console, const std::string& name, bool colour) {
    RawFile file;
    int error = 0;
    bool read = openRawFile(file, name, kLargestReport, error);
    if (read) {
        // Already made safe for a terminal, and already UTF-8.
        ViewStream view;
        startView(view, colour, [&console](std::string_view text) {
            standardOutputWriteOwnBytes(console, text);
        });
        std::vector<char> block(kBlockBytes);
        long long n = 0;
        while ((n = readRawBlock(file, block.data(), block.size(), error)) > 0)
            viewBytes(view, std::string_view(block.data(), static_cast<std::size_t>(n)));
        read = n == 0;
        // What was shown before a failure stays shown, ended as a whole view is.
        finishView(view);
        closeRawFile(file);
    }
    if (!read) {
        beginErrorText(console);
        consoleWrite(console, "The specified file cannot be viewed.\n");
        consolePrint(console, "File specified:\n%s.\n\n", name.c_str());
        consolePrint(console, "Reason: %s.\n\n", errorText(error).c_str());
        return kExitFile;
    }
    return kExitNormal;
}

}  // namespace calsum
