#pragma once
// The first byte of a log input chooses the settings of the run, alike for the target that
// drives the phases in memory and for the whole run with files; the rest is the log.
#include <cstdint>
#include <string>
#include <string_view>

namespace calsum::fuzz {

struct Layout {
    bool bulletinMode = false;   // bit 0, with a follow-on file
    bool graphic = false;        // bit 1
    bool keepPathNames = false;  // bit 2
    // Bit 3: callers ordered by the key in bits 5-7 (0 is out of range), descending.
    bool userSort = false;
    std::string userSortKey;
    bool fileSort = false;  // bit 4: files by transfer count, ascending
    // Without bit 3, bits 5-7 choose the board's capacity, as configuration-file texts
    // (empty: the default); the odd ones are values a configuration file can hold.
    std::string_view netmail;
    std::string_view calls;
};

inline Layout layoutOf(uint8_t byte) {
    struct Capacity {
        std::string_view netmail;
        std::string_view calls;
    };
    static constexpr Capacity kCapacities[8] = {
        {"", ""},      {"1440", "50"},      {"3000", "50"}, {"0", "0"},
        {"60", "0.5"}, {"-100000", "1e30"}, {"60", "inf"},  {"nan", "-50"},
    };
    Layout layout;
    layout.bulletinMode = (byte & 1) != 0;
    layout.graphic = (byte & 2) != 0;
    layout.keepPathNames = (byte & 4) != 0;
    layout.userSort = (byte & 8) != 0;
    layout.fileSort = (byte & 16) != 0;
    const int variant = byte >> 5;
    if (layout.userSort) {
        layout.userSortKey = std::to_string(variant);
    } else {
        layout.netmail = kCapacities[variant].netmail;
        layout.calls = kCapacities[variant].calls;
    }
    return layout;
}

}  // namespace calsum::fuzz
