#include "order/record_sort.h"
namespace calsum {
// Placeholder until the record sort lands.
int32_t compareNames(std::string_view, std::string_view) { return 0; }
int32_t compareNumbers(int32_t, int32_t) { return 0; }
int32_t compareReals(float, float) { return 0; }
int32_t compareUsers(const UserRecord&, const UserRecord&, int32_t) { return 0; }
int32_t compareTransfers(const TransferRecord&, const TransferRecord&, int32_t) { return 0; }
void sortUserTable(Store&) {}
void sortTransferTable(Store&) {}
void orderUserTable(Store&) {}
void orderTransferTable(Store&) {}
}  // namespace calsum
