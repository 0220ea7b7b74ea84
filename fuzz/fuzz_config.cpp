// The configuration file reader on arbitrary file contents.
#include <cstdint>

#include "core/store.h"
#include "fuzz_support.h"
#include "settings/config_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    calsum::fuzz::enterScratchDirectory();
    calsum::fuzz::writeScratchFile("fuzz.cfg", data, size);
    calsum::Store store;
    store.console = calsum::memoryConsole();
    store.settings.configFileName = "fuzz.cfg";
    calsum::readConfigFile(store);
    return 0;
}
