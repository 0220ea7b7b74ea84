#include "settings/config_file.h"
namespace calsum {
// Placeholder until the configuration file reader lands.
RunEnd readConfigFile(Store& store) { store.settings.commandLineOnly = 1; return std::nullopt; }
}  // namespace calsum
