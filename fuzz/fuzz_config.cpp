// The configuration file reader on arbitrary file contents.
#include <cstdint>
#include <string>

#include "core/store.h"
#include "fuzz_support.h"
#include "settings/config_file.h"

namespace {

// Set once at start-up and then read by each run; only the contents behind this path change.
std::string configFile;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    configFile = calsum::fuzz::makeScratchDirectory() + "fuzz.cfg";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    calsum::fuzz::writeScratchFile(configFile, data, size);
    calsum::Store store;
    calsum::Console console = calsum::memoryConsole();
    // Store and console are new for each input, so no setting carries over from the input before.
    store.settings.configFileName = configFile;
    calsum::readConfigFile(store, console);
    return 0;
}
