#include "core/name_index.h"

#include <gtest/gtest.h>

#include <string>

namespace calsum {
namespace {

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
    for (int32_t i = 0; i < kNames; ++i) addName(index, nameOf(i), kNames + i);
    for (int32_t i = 0; i < kNames; ++i) {
        const std::string name = nameOf(i);
        EXPECT_EQ(findName(index, name, [](int32_t) { return true; }), i) << name;
        EXPECT_EQ(findName(index, name, [i](int32_t slot) { return slot != i; }), kNames + i)
            << name;
        EXPECT_EQ(findName(index, name, [](int32_t) { return false; }), -1) << name;
    }
}

TEST(NameIndex, NamesMatchOnlyWhenEqualByteForByte) {
    NameSlots index;
    const std::string names[] = {"", "a", "A", "a ", "file.zip", "FILE.ZIP", "file.zi",
                                 std::string("nul\0x", 5), std::string("nul\0y", 5),
                                 "twelve chars", "twelve charz", std::string(200, 'x')};
    int32_t slot = 0;
    for (const std::string& name : names) addName(index, name, slot++);
    slot = 0;
    for (const std::string& name : names)
        EXPECT_EQ(findName(index, name, [](int32_t) { return true; }), slot++) << name;
    EXPECT_EQ(findName(index, std::string(199, 'x'), [](int32_t) { return true; }), -1);
    EXPECT_EQ(findName(index, "b", [](int32_t) { return true; }), -1);
}

}  // namespace
}  // namespace calsum
