#include "log/transfer_line.h"
namespace calsum {
// Placeholder until the transfer-line interpreter lands.
int32_t interpretTransferLine(Store&) { return 1; }
}  // namespace calsum
