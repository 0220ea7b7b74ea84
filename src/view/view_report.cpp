#include "view/view_report.h"

#include <cstddef>

#include "core/run_end.h"
#include "platform/raw_file.h"
#include "platform/system_error.h"
#include "view/view_text.h"

namespace calsum {
namespace {

// Far more than the largest report the tables allow, so only something that is no
// report (an endless device, a stray pipe) is refused.
constexpr std::size_t kLargestReport = std::size_t{64} << 20;

}  // namespace

int viewReport(Console& console, const std::string& name, bool colour) {
    std::string bytes;
    int error = 0;
    if (!readRawFile(name, kLargestReport, bytes, error)) {
        beginErrorText(console);
        consoleWrite(console, "The specified file cannot be viewed.\n");
        consolePrint(console, "File specified:\n%s.\n\n", name.c_str());
        consolePrint(console, "Reason: %s.\n\n", errorText(error).c_str());
        return kExitFile;
    }
    // Already made safe for a terminal, and already UTF-8.
    standardOutputWriteOwnBytes(console, viewText(bytes, colour));
    return kExitNormal;
}

}  // namespace calsum
