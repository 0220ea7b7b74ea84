/*
 * Checks that names entered with addName are found again by findName. One name may be entered with
 * several slots; findName gives the first of them, in the order entered, that the caller's
 * condition accepts, or -1. The tests number the slots by order of entry, so a wrong result tells
 * which other entry was taken for the name.
 */
#include "core/name_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calsum {
namespace {

// Gives distinct names in scattered order: 7919 and 3001 have no common factor, so no two i below
// 3001 share a number. For i = 1 it is 1917, for i = 2 it is 833.
std::string nameOf(int32_t i) {
    return "caller " + std::to_string(i * 7919 % 3001);
}

TEST(NameIndex, FindsEveryNameThroughGrowthInTheOrderEntered) {
    // Each name twice, its second slot entered later; enough names to grow the table
    // several times, so that runs wrap around its end and get moved.
    constexpr int32_t kNames = 1500;
    NameSlots index;
    EXPECT_EQ(findName(index, "nobody", [](int32_t) { return true; }), -1);
    for (int32_t i = 0; i < kNames; ++i) addName(index, nameOf(i), i);
    // The second round gives slots 1500 to 2999, so name i holds slots i and 1500 + i.
    for (int32_t i = 0; i < kNames; ++i) addName(index, nameOf(i), kNames + i);
    for (int32_t i = 0; i < kNames; ++i) {
        const std::string name = nameOf(i);
        EXPECT_EQ(findName(index, name, [](int32_t) { return true; }), i) << name;
        // Refusing the first slot makes the search go on to the later entry of the same name.
        EXPECT_EQ(findName(index, name, [i](int32_t slot) { return slot != i; }), kNames + i)
            << name;
        EXPECT_EQ(findName(index, name, [](int32_t) { return false; }), -1) << name;
    }
}

TEST(NameIndex, NamesMatchOnlyWhenEqualByteForByte) {
    NameSlots index;
    // The names with a NUL inside are given their length, as a plain literal would end at the NUL
    // and make both of them "nul".
    const std::string names[] = {"",
                                 "a",
                                 "A",
                                 "a ",
                                 "file.zip",
                                 "FILE.ZIP",
                                 "file.zi",
                                 std::string("nul\0x", 5),
                                 std::string("nul\0y", 5),
                                 "twelve chars",
                                 "twelve charz",
                                 std::string(200, 'x')};
    int32_t slot = 0;
    for (const std::string& name : names) addName(index, name, slot++);
    slot = 0;
    for (const std::string& name : names)
        EXPECT_EQ(findName(index, name, [](int32_t) { return true; }), slot++) << name;
    // A prefix of the stored name of 200 characters, one byte short.
    EXPECT_EQ(findName(index, std::string(199, 'x'), [](int32_t) { return true; }), -1);
    EXPECT_EQ(findName(index, "b", [](int32_t) { return true; }), -1);
}

TEST(NameIndex, NamesOfEveryLengthDifferingInOneByteAreToldApart) {
    // Keys are put together from overlapping loads shifted into place: a byte lost or read
    // twice at some length would merge two of these names.
    NameSlots index;
    std::vector<std::string> names;
    for (std::size_t length = 0; length <= 24; ++length) {
        const std::string base(length, 'a');
        names.push_back(base);
        // Differs from base only by a zero byte at the end, so the length has to count as well as
        // the bytes.
        names.push_back(base + '\0');
        for (std::size_t at = 0; at < length; ++at) {
            std::string changed = base;
            changed[at] = 'b';
            names.push_back(changed);
        }
    }
    for (std::size_t slot = 0; slot < names.size(); ++slot)
        addName(index, names[slot], static_cast<int32_t>(slot));
    // Looked up only after all are entered: if two names were taken for one, the later would give
    // the earlier one's slot.
    for (std::size_t slot = 0; slot < names.size(); ++slot)
        EXPECT_EQ(findName(index, names[slot], [](int32_t) { return true; }),
                  static_cast<int32_t>(slot))
            << names[slot];
}

}  // namespace
}  // namespace calsum
