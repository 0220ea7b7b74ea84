/*
 * Tests the order of user and file records, from single comparisons up to whole sorted tables.
 * Comparisons return -1, 0 or 1; the sort functions take a table, a key and a direction and return
 * positions in that table, which the tests turn back into names or values. Sort entries hold
 * pointers to the records, so the record vectors get their full size before an address is taken.
 * Hand-written tables fix the tie rules, and the last test compares random tables with the
 * exchange sort.
 */
#include "order/record_sort.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "order/exchange_sort.h"

namespace calsum {
namespace {

// The first differing byte decides, read as signed, and the end of a text counts as 0. For A\xE9
// against A the first bytes tie, then 0xE9 is -23 against 0, which gives -1.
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
        // Swapping the sides must negate the result, so each row also covers its mirror image; a
        // row expecting 0 has to give 0 both ways.
        EXPECT_EQ(compareNames(c.right, c.left), -c.expected) << c.right << " / " << c.left;
    }
}

// Two records differ in one field at a time, so the key of that field must see the difference and
// the other six must report a tie.
TEST(CompareRecords, EachKeyComparesItsOwnField) {
    using Set = std::function<void(UserRecord&, float&, int32_t)>;
    // Each setter gets the record and the average, because the average is kept in the sort entry
    // and not in the user record. Key 5 yields 0.25 against 0.5, which would tie if the comparison
    // dropped the fraction.
    const std::pair<int32_t, Set> keys[] = {
        {1, [](UserRecord& u, float&,
               int32_t v) { u.name = std::string(1, static_cast<char>('A' + v)); }},
        {2, [](UserRecord& u, float&, int32_t v) { u.minutesThisReport = v; }},
        {3, [](UserRecord& u, float&, int32_t v) { u.callsThisReport = v; }},
        {4, [](UserRecord& u, float&, int32_t v) { u.callsToDate = v; }},
        {5,
         [](UserRecord&, float& average, int32_t v) { average = 0.25f * static_cast<float>(v); }},
        {6, [](UserRecord& u, float&, int32_t v) { u.downloadCount = v; }},
        {7, [](UserRecord& u, float&, int32_t v) { u.uploadCount = v; }},
    };
    for (const auto& [key, set] : keys) {
        UserRecord lowUser, highUser;
        CallerSortEntry low{&lowUser}, high{&highUser};
        set(lowUser, low.averageMinutes, 1);
        set(highUser, high.averageMinutes, 2);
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

    // Name and count point opposite ways here: by name a comes after b, by count 1 comes before 5,
    // so a mixed-up key changes the sign.
    TransferRecord a, b;
    a.fileName = "b.zip";
    a.transferCount = 1;
    b.fileName = "a.zip";
    b.transferCount = 5;
    EXPECT_EQ(compareTransfers(a, b, 1), 1);
    EXPECT_EQ(compareTransfers(a, b, 2), -1);
    EXPECT_EQ(compareTransfers(a, b, 3), -1);  // any key but 1 is the count

    // The result is the sign alone, not the difference of -140000.
    EXPECT_EQ(compareNumbers(-70000, 70000), -1);
    EXPECT_EQ(compareNumbers(7, 7), 0);
    EXPECT_EQ(compareReals(31.25f, 31.0f), 1);
}

struct Caller {
    std::string name;
    int32_t value = 0;  // stored in the field of the key under test
};

// Builds one record and one entry per caller, sorts, and maps the returned positions back to
// names. Keys other than 5 and 6 put the value in callsThisReport, the field of key 3; with key 1
// it does not affect the order.
std::vector<std::string> orderedNames(const std::vector<Caller>& callers, int32_t key,
                                      int32_t direction) {
    std::vector<UserRecord> users(callers.size());
    std::vector<CallerSortEntry> entries(callers.size());
    for (std::size_t i = 0; i < callers.size(); ++i) {
        users[i].name = callers[i].name;
        entries[i].user = &users[i];
        if (key == 5)  // quarters, so that the value is exact
            entries[i].averageMinutes = 0.25f * static_cast<float>(callers[i].value);
        else if (key == 6)
            users[i].downloadCount = callers[i].value;
        else
            users[i].callsThisReport = callers[i].value;
    }
    std::vector<std::string> names;
    for (std::size_t position : userSortOrder(entries, key, direction))
        names.push_back(users[position].name);
    return names;
}

TEST(UserSortOrder, ByKeyAndDirectionWithTiesInNameOrder) {
    using Names = std::vector<std::string>;
    const std::vector<Caller> mixedNames = {{"mary"},     {""},      {"Bob"},
                                            {"\xC9mile"}, {"Alice"}, {"bob"}};
    // 0xC9 is -55 as a signed byte, below the end of the text at 0; then come A, B, b and m with
    // 65, 66, 98 and 109.
    EXPECT_EQ(orderedNames(mixedNames, 1, 1),
              (Names{"\xC9mile", "", "Alice", "Bob", "bob", "mary"}));
    EXPECT_EQ(orderedNames(mixedNames, 1, -1),
              (Names{"mary", "bob", "Bob", "Alice", "", "\xC9mile"}));

    const std::vector<Caller> downloads = {
        {"mary", 2}, {"Carl", 5}, {"anna", 2}, {"Bert", 2}, {"Dora", 0}};
    // The direction turns the counts only. Bert, anna and mary tie at 2 and stay in ascending name
    // order both ways, with B at 66 before a at 97.
    EXPECT_EQ(orderedNames(downloads, 6, -1), (Names{"Carl", "Bert", "anna", "mary", "Dora"}));
    EXPECT_EQ(orderedNames(downloads, 6, 1), (Names{"Dora", "Bert", "anna", "mary", "Carl"}));

    // Average 0 (no calls in the period) is the smallest.
    const std::vector<Caller> averages = {{"Zoe", 50}, {"Max", 13}, {"Eve", 0}, {"Abe", 0}};
    // 13 and 50 become 3.25 and 12.5; Abe and Eve tie at 0 and come in name order although Eve is
    // listed first.
    EXPECT_EQ(orderedNames(averages, 5, 1), (Names{"Abe", "Eve", "Max", "Zoe"}));
    EXPECT_EQ(orderedNames(averages, 5, -1), (Names{"Zoe", "Max", "Abe", "Eve"}));

    // Equal names keep their order under the name key, in both directions.
    const std::vector<Caller> twins = {{"", 1}, {"b", 2}, {"", 3}, {"a", 4}, {"", 5}};
    // Returns values instead of names, since the three empty names could not be told apart in the
    // result.
    auto values = [&twins](int32_t direction) {
        std::vector<UserRecord> users(twins.size());
        std::vector<CallerSortEntry> entries;
        for (std::size_t i = 0; i < twins.size(); ++i) {
            users[i].name = twins[i].name;
            entries.push_back({&users[i]});
        }
        std::vector<int32_t> order;
        for (std::size_t position : userSortOrder(entries, 1, direction))
            order.push_back(twins[position].value);
        return order;
    };
    EXPECT_EQ(values(1), (std::vector<int32_t>{1, 3, 5, 4, 2}));
    // Descending is not the reverse of ascending: b and a change places, but the empty names stay
    // 1, 3, 5.
    EXPECT_EQ(values(-1), (std::vector<int32_t>{2, 4, 1, 3, 5}));

    EXPECT_EQ(orderedNames({{"only"}}, 3, -1), (Names{"only"}));
    EXPECT_EQ(orderedNames({}, 2, 1), (Names{}));
}

TEST(FileSortOrder, ByCountWithTiesInNameOrderOrByName) {
    const std::pair<const char*, int32_t> table[] = {
        {"", 0}, {"zip.zip", 3}, {"arc.arc", 1}, {"b.lzh", 3}, {"Z.ZIP", 1}};
    std::vector<TransferRecord> files(5);
    std::vector<const TransferRecord*> records;
    for (std::size_t i = 0; i < files.size(); ++i) {
        files[i].fileName = table[i].first;
        files[i].transferCount = table[i].second;
        records.push_back(&files[i]);
    }
    auto order = [&](int32_t key, int32_t direction) {
        std::vector<std::string> names;
        for (std::size_t position : fileSortOrder(records, key, direction))
            names.push_back(files[position].fileName);
        return names;
    };
    using Names = std::vector<std::string>;
    // Ties at 1 and at 3 are settled by name: Z is 90 and a is 97, so Z.ZIP precedes arc.arc in
    // both directions.
    EXPECT_EQ(order(2, 1), (Names{"", "Z.ZIP", "arc.arc", "b.lzh", "zip.zip"}));
    EXPECT_EQ(order(2, -1), (Names{"b.lzh", "zip.zip", "Z.ZIP", "arc.arc", ""}));
    EXPECT_EQ(order(1, -1), (Names{"zip.zip", "b.lzh", "arc.arc", "Z.ZIP", ""}));
}

// The sort is a stable O(n log n) one; its order must be the exchange sort's to the last
// tie, for every key and both directions, on tables full of equal keys and equal names.
TEST(SortOrders, MatchTheExchangeSortOnRandomTablesWithManyEqualKeys) {
    // The fixed seed repeats the same tables on each run with the same standard library, so a
    // failing round can be reproduced.
    std::mt19937 random(20);
    auto below = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const char* const names[] = {"", "Al", "al", "Bo", "\xC9va", "Zed", "Al "};
    for (int round = 0; round < 60; ++round) {
        // The first ten rounds draw 0 to 5 records, which allows for empty and tiny tables; later
        // ones draw up to 399.
        const std::size_t count = static_cast<std::size_t>(below(round < 10 ? 6 : 400));
        const int spread = 1 + below(4);  // few distinct values: most keys tie
        std::vector<UserRecord> users(count);
        std::vector<CallerSortEntry> callers(count);
        std::vector<TransferRecord> files(count);
        std::vector<const TransferRecord*> fileRecords(count);
        for (std::size_t i = 0; i < count; ++i) {
            UserRecord& user = users[i];
            user.name = names[below(7)];
            user.minutesThisReport = below(spread) - 1;
            user.callsThisReport = below(spread);
            user.callsToDate = below(spread);
            user.downloadCount = below(spread);
            user.uploadCount = below(spread);
            callers[i] = {&user, 0.5f * static_cast<float>(below(spread))};
            files[i].fileName = names[below(7)];
            files[i].transferCount = below(spread);
            fileRecords[i] = &files[i];
        }
        for (int32_t direction : {1, -1}) {
            for (int32_t key = 1; key <= 7; ++key) {
                // The reference sorts positions and looks up the entries through them, so its
                // result compares directly with the positions from userSortOrder.
                const auto expected = test::exchangeSortOrder(
                    count, key, direction, [&](std::size_t l, std::size_t r, int32_t byKey) {
                        return compareUsers(callers[l], callers[r], byKey);
                    });
                EXPECT_EQ(userSortOrder(callers, key, direction), expected)
                    << "round " << round << ", key " << key << ", direction " << direction;
            }
            for (int32_t key = 1; key <= 2; ++key) {
                const auto expected = test::exchangeSortOrder(
                    count, key, direction, [&](std::size_t l, std::size_t r, int32_t byKey) {
                        return compareTransfers(files[l], files[r], byKey);
                    });
                EXPECT_EQ(fileSortOrder(fileRecords, key, direction), expected)
                    << "round " << round << ", file key " << key << ", direction " << direction;
            }
        }
    }
}

}  // namespace
}  // namespace calsum
