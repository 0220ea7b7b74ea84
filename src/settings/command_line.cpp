#include "settings/command_line.h"
namespace calsum {
// Placeholder until the command-line interpreter lands.
RunEnd parseCommandLine(Store&, std::vector<std::string>&) { return std::nullopt; }
int commandLineError(Store&, char) { return kExitCommandLine; }
}  // namespace calsum
