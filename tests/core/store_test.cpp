#include "core/store.h"

#include <gtest/gtest.h>

#include <memory>

namespace calsum {
namespace {

// A raised limit costs memory only as the log fills the tables: they grow when a slot
// needs it, doubling, and stop at the limit with room for the slot the reports read there.
TEST(Store, TablesGrowWithTheSlotsTakenNotWithTheLimit) {
    auto store = std::make_unique<Store>();
    Console console;
    ASSERT_TRUE(allocateTables(*store, console));
    EXPECT_EQ(store->userTable.size(), 401u);
    store->userLimit = kMostTableLimit;
    EXPECT_TRUE(makeUserRoom(*store, 0));
    EXPECT_EQ(store->userTable.size(), 401u);  // no slot needs more yet
    for (int32_t slot = 0; slot < 3000; ++slot) {
        if (slot >= store->userRoom) {
            ASSERT_TRUE(makeUserRoom(*store, slot)) << slot;
        }
        ASSERT_GE(store->userTable.size(), static_cast<std::size_t>(slot) + 2) << slot;
        ASSERT_NE(store->userTable[static_cast<std::size_t>(slot) + 1], nullptr) << slot;
    }
    EXPECT_LE(store->userTable.size(), 2u * 3001u);

    store->transferLimit = 600;
    for (int32_t slot = 0; slot < 600; ++slot) {
        if (slot >= store->transferRoom) {
            ASSERT_TRUE(makeTransferRoom(*store, slot)) << slot;
        }
    }
    EXPECT_FALSE(makeTransferRoom(*store, 600));
    EXPECT_EQ(store->transferTable.size(), 602u);
    EXPECT_NE(store->transferTable[600], nullptr);
}

}  // namespace
}  // namespace calsum
