#include "log/call_line.h"
namespace calsum {
// Placeholder until the call-line interpreter lands.
int32_t interpretCallLine(Store&, bool) { return 1; }
void findCaller(Store&) {}
}  // namespace calsum
