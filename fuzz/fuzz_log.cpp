// The whole run on an arbitrary log: input phase, downloads list and both report writers.
// The first byte picks the layout (bulletin mode, graphic characters, path names, sorts).
#include <cstdint>
#include <string>
#include <vector>

#include "app/run.h"
#include "core/store.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    calsum::fuzz::enterScratchDirectory();
    uint8_t layout = size > 0 ? data[0] : 0;
    calsum::fuzz::writeScratchFile("fuzz.log", data + (size > 0), size - (size > 0));
    std::vector<std::string> arguments = {"calsum", "-L", "fuzz.log", "-U", "user.rpt",
                                          "-S",     "system.rpt"};
    if (layout & 1) arguments.insert(arguments.end(), {"-B", "follow.bbs"});
    if (layout & 2) arguments.push_back("-G");
    if (layout & 4) arguments.push_back("-P");
    if (layout & 8) arguments.insert(arguments.end(), {"-Us", std::to_string(layout >> 5), "D"});
    if (layout & 16) arguments.insert(arguments.end(), {"-Ss", "2", "A"});
    calsum::Store store;
    store.console = calsum::memoryConsole();
    calsum::runCalsum(store, arguments);
    return 0;
}
