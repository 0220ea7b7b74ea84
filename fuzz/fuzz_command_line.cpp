// The command-line interpreter on arbitrary arguments (NUL-separated in the input); the
// first byte chooses whether a configuration file was found.
#include <cstdint>
#include <string>
#include <vector>

#include "core/store.h"
#include "settings/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    calsum::Store store;
    calsum::Console console = calsum::memoryConsole();
    store.settings.commandLineOnly = (data[0] & 1) ? 1 : -1;
    if (data[0] & 2)
        store.settings.outputs[calsum::OutputKind::userReport].name = "user.rpt";
    std::vector<std::string> arguments = {"calsum"};
    std::string current;
    for (size_t i = 1; i < size && arguments.size() < 26; ++i) {
        if (data[i] == 0) {
            arguments.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    if (!current.empty() && arguments.size() < 26)
        arguments.push_back(current);
    calsum::parseCommandLine(store, console, arguments);
    return 0;
}
