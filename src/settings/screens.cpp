#include "settings/screens.h"
#include "core/run_end.h"
namespace calsum {
// Placeholder until the screens land.
void showUsageScreen(Store&) {}
int showHelpScreen(Store&) { return kExitHelp; }
}  // namespace calsum
