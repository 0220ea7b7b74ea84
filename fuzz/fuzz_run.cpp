// The whole run with real files, as the program makes it: the settings from a
// configuration file and switches, the log and both reports as files in a scratch
// directory, all named by absolute paths. Slower than fuzz_log, which drives the same
// phases in memory; this one also covers the driver, opening, writing and closing files.
// The first byte picks the settings (fuzz_layout.h).
#include <cstdint>
#include <string>
#include <vector>

#include "app/run.h"
#include "core/store.h"
#include "fuzz_layout.h"
#include "fuzz_support.h"

namespace {

std::string scratch;

// One configuration file per capacity choice; each names both reports.
std::string configFile(int variant) {
    return scratch + "capacity" + std::to_string(variant) + ".cfg";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    calsum::fuzz::pinClock();
    scratch = calsum::fuzz::makeScratchDirectory();
    for (int variant = 0; variant < 8; ++variant) {
        const calsum::fuzz::Layout layout =
            calsum::fuzz::layoutOf(static_cast<uint8_t>(variant << 5));
        std::string text = "user " + scratch + "user.rpt\nsystem " + scratch + "system.rpt\n";
        if (!layout.netmail.empty())
            text += "netmail " + std::string(layout.netmail) + "\n";
        if (!layout.calls.empty())
            text += "calls " + std::string(layout.calls) + "\n";
        calsum::fuzz::writeScratchFile(configFile(variant), text.data(), text.size());
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const std::string logFile = scratch + "fuzz.log";
    calsum::fuzz::writeScratchFile(logFile, data + 1, size - 1);
    const calsum::fuzz::Layout layout = calsum::fuzz::layoutOf(data[0]);
    std::vector<std::string> arguments = {
        "calsum", "-C", configFile(layout.userSort ? 0 : data[0] >> 5), "-L", logFile};
    if (layout.bulletinMode)
        arguments.insert(arguments.end(), {"-B", "follow.bbs"});
    if (layout.graphic)
        arguments.push_back("-G");
    if (layout.keepPathNames)
        arguments.push_back("-P");
    if (layout.userSort)
        arguments.insert(arguments.end(), {"-Us", layout.userSortKey, "D"});
    if (layout.fileSort)
        arguments.insert(arguments.end(), {"-Ss", "2", "A"});
    // The log's length picks the period read, so that the corpus keeps its meaning: the
    // whole log, its last two days, the week of the corpus logs (dated 1987 by the pinned
    // clock) or the last complete month, each found from the log's end.
    constexpr const char* kPeriods[] = {nullptr, "--days=2", "--week=1987-06-24", "--month"};
    if (const char* period = kPeriods[size % 4])
        arguments.push_back(period);
    calsum::Store store;
    calsum::Console console = calsum::memoryConsole();
    calsum::runCalsum(store, console, arguments);
    return 0;
}
