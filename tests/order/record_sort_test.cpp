#include "order/record_sort.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/test_support.h"

namespace calsum {
namespace {

TEST(CompareNames, SignedBytesAndTheTerminatorDecide) {
    struct Case {
        std::string left, right;
        int32_t expected;
    };
    const Case cases[] = {
        {"abc", "abc", 0},
        {"", "", 0},
        {"", "A", -1},      // the end of the text sorts before any ASCII character
        {"ab", "abc", -1},  // a prefix sorts first
        {"b", "abc", 1},
        {"Zed", "abe", -1},  // upper case before lower case
        {"a", "A", 1},
        {"\x80", "", -1},     // bytes 128-255 are negative: below the end of the text
        {"\xFF", "\x80", 1},  // -1 above -128
        {"A\xE9", "A", -1},
        {"\xC9mile", "Adam", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compareNames(c.left, c.right), c.expected) << c.left << " / " << c.right;
        EXPECT_EQ(compareNames(c.right, c.left), -c.expected) << c.right << " / " << c.left;
    }
}

TEST(CompareRecords, EachKeyComparesItsOwnField) {
    using Set = std::function<void(UserRecord&, int32_t)>;
    const std::pair<int32_t, Set> keys[] = {
        {1, [](UserRecord& u, int32_t v) { u.name = std::string(1, static_cast<char>('A' + v)); }},
        {2, [](UserRecord& u, int32_t v) { u.minutesThisReport = v; }},
        {3, [](UserRecord& u, int32_t v) { u.callsThisReport = v; }},
        {4, [](UserRecord& u, int32_t v) { u.callsToDate = v; }},
        {5, [](UserRecord& u, int32_t v) { u.averageMinutes = 0.25f * static_cast<float>(v); }},
        {6, [](UserRecord& u, int32_t v) { u.downloadCount = v; }},
        {7, [](UserRecord& u, int32_t v) { u.uploadCount = v; }},
    };
    for (const auto& [key, set] : keys) {
        UserRecord low, high;
        set(low, 1);
        set(high, 2);
        EXPECT_EQ(compareUsers(low, high, key), -1) << "key " << key;
        EXPECT_EQ(compareUsers(high, low, key), 1) << "key " << key;
        EXPECT_EQ(compareUsers(low, low, key), 0) << "key " << key;
        // The other keys do not look at this field.
        for (const auto& [other, unused] : keys) {
            if (other == key)
                continue;
            EXPECT_EQ(compareUsers(low, high, other), 0) << key << "/" << other;
        }
        EXPECT_EQ(compareUsers(low, high, 0), 0);
        EXPECT_EQ(compareUsers(low, high, 8), 0);
    }

    TransferRecord a, b;
    a.fileName = "b.zip";
    a.transferCount = 1;
    b.fileName = "a.zip";
    b.transferCount = 5;
    EXPECT_EQ(compareTransfers(a, b, 1), 1);
    EXPECT_EQ(compareTransfers(a, b, 2), -1);
    EXPECT_EQ(compareTransfers(a, b, 3), -1);  // any key but 1 is the count

    EXPECT_EQ(compareNumbers(-70000, 70000), -1);
    EXPECT_EQ(compareNumbers(7, 7), 0);
    EXPECT_EQ(compareReals(31.25f, 31.0f), 1);
}

struct Caller {
    std::string name;
    int32_t value = 0;  // stored in the field of the key under test
};

void setField(UserRecord& user, int32_t key, int32_t value) {
    switch (key) {
        case 5:
            // Quarters, so that the value is exact; callers without calls keep 0.
            user.averageMinutes = 0.25f * static_cast<float>(value);
            break;
        case 6:
            user.downloadCount = value;
            break;
        default:
            user.callsThisReport = value;
    }
}

std::vector<std::string> orderedNames(const std::vector<Caller>& callers, int32_t key,
                                      int32_t direction) {
    auto store = test::makeStore();
    for (std::size_t i = 0; i < callers.size(); ++i) {
        UserRecord& user = userAt(*store, static_cast<int32_t>(i));
        user.name = callers[i].name;
        setField(user, key, callers[i].value);
    }
    store->highestUser = static_cast<int32_t>(callers.size()) - 1;
    store->settings.userSortKey = key;
    store->settings.userSortDirection = direction;
    orderUserTable(*store);
    EXPECT_EQ(store->settings.userSortKey, key);
    EXPECT_EQ(store->settings.userSortDirection, direction);
    std::vector<std::string> names;
    for (int32_t slot = 0; slot <= store->highestUser; ++slot)
        names.push_back(userAt(*store, slot).name);
    return names;
}

TEST(OrderUserTable, ByKeyAndDirectionWithTiesInNameOrder) {
    using Names = std::vector<std::string>;
    const std::vector<Caller> mixedNames = {{"mary"},     {""},      {"Bob"},
                                            {"\xC9mile"}, {"Alice"}, {"bob"}};
    EXPECT_EQ(orderedNames(mixedNames, 1, 1),
              (Names{"\xC9mile", "", "Alice", "Bob", "bob", "mary"}));
    EXPECT_EQ(orderedNames(mixedNames, 1, -1),
              (Names{"mary", "bob", "Bob", "Alice", "", "\xC9mile"}));

    const std::vector<Caller> downloads = {
        {"mary", 2}, {"Carl", 5}, {"anna", 2}, {"Bert", 2}, {"Dora", 0}};
    EXPECT_EQ(orderedNames(downloads, 6, -1), (Names{"Carl", "Bert", "anna", "mary", "Dora"}));
    EXPECT_EQ(orderedNames(downloads, 6, 1), (Names{"Dora", "Bert", "anna", "mary", "Carl"}));

    // Average 0 (no calls in the period) is the smallest.
    const std::vector<Caller> averages = {{"Zoe", 50}, {"Max", 13}, {"Eve", 0}, {"Abe", 0}};
    EXPECT_EQ(orderedNames(averages, 5, 1), (Names{"Abe", "Eve", "Max", "Zoe"}));
    EXPECT_EQ(orderedNames(averages, 5, -1), (Names{"Zoe", "Max", "Abe", "Eve"}));

    EXPECT_EQ(orderedNames({{"only"}}, 3, -1), (Names{"only"}));
}

TEST(OrderTransferTable, ByCountWithTiesInNameOrderOrByName) {
    auto order = [](int32_t key, int32_t direction) {
        auto store = test::makeStore();
        const std::pair<const char*, int32_t> files[] = {
            {"", 0}, {"zip.zip", 3}, {"arc.arc", 1}, {"b.lzh", 3}, {"Z.ZIP", 1}};
        for (int32_t slot = 0; slot < 5; ++slot) {
            transferAt(*store, slot).fileName = files[slot].first;
            transferAt(*store, slot).transferCount = files[slot].second;
        }
        store->highestTransfer = 4;
        store->settings.fileSortKey = key;
        store->settings.fileSortDirection = direction;
        orderTransferTable(*store);
        EXPECT_EQ(store->settings.fileSortKey, key);
        EXPECT_EQ(store->settings.fileSortDirection, direction);
        std::vector<std::string> names;
        for (int32_t slot = 0; slot <= 4; ++slot)
            names.push_back(transferAt(*store, slot).fileName);
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(order(2, 1), (Names{"", "Z.ZIP", "arc.arc", "b.lzh", "zip.zip"}));
    EXPECT_EQ(order(2, -1), (Names{"b.lzh", "zip.zip", "Z.ZIP", "arc.arc", ""}));
    EXPECT_EQ(order(1, -1), (Names{"zip.zip", "b.lzh", "arc.arc", "Z.ZIP", ""}));
}

TEST(SortUserTable, EqualRecordsKeepTheirOrderAndRecordsAreNotCopied) {
    auto store = test::makeStore();
    const char* names[] = {"dan", "", "Amy", ""};
    std::vector<const UserRecord*> before;
    for (int32_t slot = 0; slot < 4; ++slot) {
        UserRecord& user = userAt(*store, slot);
        user.name = names[slot];
        user.callsThisReport = 7;
        before.push_back(&user);
    }
    store->highestUser = 3;
    store->settings.userSortKey = 3;
    sortUserTable(*store);  // all keys equal: nothing moves
    for (int32_t slot = 0; slot < 4; ++slot) EXPECT_EQ(&userAt(*store, slot), before[slot]);

    store->settings.userSortKey = 1;
    sortUserTable(*store);
    // The slots exchange references to the same records; the two empty names keep their
    // log order.
    const std::vector<const UserRecord*> expected = {before[1], before[3], before[2], before[0]};
    for (int32_t slot = 0; slot < 4; ++slot)
        EXPECT_EQ(&userAt(*store, slot), expected[slot]) << slot;
}

TEST(SortTables, NeverReachPastTheLastUsedSlot) {
    auto store = test::makeStore();
    userAt(*store, 0).name = "Zed";
    userAt(*store, 1).name = "Aaron";
    store->highestUser = 0;  // one entry: nothing to compare
    orderUserTable(*store);
    EXPECT_EQ(userAt(*store, 0).name, "Zed");
    EXPECT_EQ(userAt(*store, 1).name, "Aaron");

    transferAt(*store, 1).fileName = "b.zip";
    transferAt(*store, 2).fileName = "a.zip";
    transferAt(*store, 3).fileName = "0.zip";
    store->highestTransfer = 2;
    orderTransferTable(*store);
    EXPECT_EQ(transferAt(*store, 0).fileName, "");
    EXPECT_EQ(transferAt(*store, 1).fileName, "a.zip");
    EXPECT_EQ(transferAt(*store, 2).fileName, "b.zip");
    EXPECT_EQ(transferAt(*store, 3).fileName, "0.zip");
}

}  // namespace
}  // namespace calsum
