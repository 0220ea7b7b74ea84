#pragma once
// What the viewer shows, written out for the tests.
#include <string>

namespace calsum::test {

inline std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// A page change: 79 columns, 36 rules, " page ", 37 rules (without its line end).
inline const std::string kPageLine = repeat("─", 36) + " page " + repeat("─", 37);

}  // namespace calsum::test
