#include "view/view_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "view/view_expectations.h"

namespace calsum {
namespace {

struct Case {
    std::string bytes;
    std::string shown;
};

const std::vector<Case>& casesWithoutColour() {
    static const std::vector<Case> cases = {
        {"", ""},
        {"a\r\nb\nc", "a\nb\nc\n"},  // an unfinished last line is ended
        {"a\rb\r\r\n", "a♪b♪\n"},    // a CR is a line end only before LF
        {"\x16\x01\x0eyellow\x16\x01\x02green", "yellowgreen\n"},
        {"\x16\x02x", "▬☻x\n"},  // 0x16 without 0x01 is no sequence
        {"x\x16\x01", "x▬\n"},   // nor is one cut short by the end of the file
        {"\x16\x01\n", ""},      // the attribute byte is whatever follows
        {"\x0c", test::kPageLine + "\n"},
        {"one\x0ctwo", "one\n" + test::kPageLine + "\ntwo\n"},
        {"end\r\n\x0c", "end\n" + test::kPageLine + "\n"},
        {" \x0fSNEXT \r\n", " \n[then shows: NEXT]\n"},
        {"ab\017FMORE.BBS   \nx", "ab\n[then shows: MORE.BBS]\nx\n"},
        {"\x0fSNEXT", "[then shows: NEXT]\n"},
        {"\x0fS  \r\n", "☼S  \n"},  // a reference needs a name
        {"\x0fX", "☼X\n"},
        {"\x01 \x0b \x0c \x05 x", "  \n" + test::kPageLine + "\n  x\n"},
        {std::string("a\0b", 3), "ab\n"},
        {"\xb3\xc0\xd9\xc4\xb2\xb1\xb0", "│└┘─▓▒░\n"},
        {"\x1b[2J\x07", "←[2J•\n"},
        {"a\tb\x7f\x1a\x0e", "a\tb⌂→♫\n"},
        {"\x80\xe1\xff", "Çß\u00a0\n"},
        // A reference's name drops one CR before its line end and the blanks before that.
        {" \x0f"
         "F  \r  \nz",
         " \n[then shows:   ♪]\nz\n"},
        {"\x0fS\r\r\n", "[then shows: ♪]\n"},
        {"\x0fS \r", "☼S ♪\n"},
        {"\x0f"
         "F",
         "☼F\n"},
    };
    return cases;
}

TEST(ViewText, TranslatesEveryKindOfByteWithoutColour) {
    const std::vector<Case>& cases = casesWithoutColour();
    for (const Case& c : cases) EXPECT_EQ(viewText(c.bytes, false), c.shown) << c.bytes;
}

TEST(ViewText, ColourChangesBecomeSgrCodesAndTheTextEndsInAReset) {
    const Case cases[] = {
        {"", "\x1b[0m"},
        {"\x16\x01\x0e"
         "A\x16\x01\x09"
         "B",
         "\x1b[93mA\x1b[94mB\n\x1b[0m"},
        {"\x16\x01\x1c"
         "x",
         "\x1b[91mx\n\x1b[0m"},  // the background bits are left alone
        {"a\x0c"
         "b",
         "a\n\x1b[2m" + test::kPageLine + "\x1b[22m\nb\n\x1b[0m"},
    };
    for (const Case& c : cases) EXPECT_EQ(viewText(c.bytes, true), c.shown) << c.bytes;

    std::string allColours;
    for (char attribute = 0; attribute < 16; ++attribute) allColours += {'\x16', '\x01', attribute};
    EXPECT_EQ(viewText(allColours, true),
              "\x1b[30m\x1b[34m\x1b[32m\x1b[36m\x1b[31m\x1b[35m\x1b[33m\x1b[37m"
              "\x1b[90m\x1b[94m\x1b[92m\x1b[96m\x1b[91m\x1b[95m\x1b[93m\x1b[97m\x1b[0m");
}

// Read in blocks, a file shows the same text wherever the blocks end.
TEST(ViewText, TheSameTextWhereverTheBlocksEnd) {
    for (const Case& c : casesWithoutColour()) {
        for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
            std::string text;
            ViewStream view;
            startView(view, false, [&text](std::string_view piece) { text += piece; });
            viewBytes(view, std::string_view(c.bytes).substr(0, cut));
            for (char byte : c.bytes.substr(cut)) viewBytes(view, std::string_view(&byte, 1));
            finishView(view);
            EXPECT_EQ(text, c.shown) << c.bytes << " cut at " << cut;
        }
    }
}

// Whatever a file holds, the only control bytes that reach the terminal are TAB, the
// line feed and, with colour on, the viewer's own SGR codes.
TEST(ViewText, NoByteOfTheFileActsOnTheTerminal) {
    for (int first = 0; first < 256; ++first) {
        std::string bytes;
        for (int second = 0; second < 256; ++second)
            bytes += {static_cast<char>(first), static_cast<char>(second), '\x01', 'x'};
        for (bool colour : {false, true}) {
            const std::string shown = viewText(bytes, colour);
            for (std::size_t at = 0; at < shown.size(); ++at) {
                const auto byte = static_cast<unsigned char>(shown[at]);
                if (byte == 0x1b && colour) {
                    const std::size_t end = shown.find('m', at);
                    ASSERT_NE(end, std::string::npos);
                    ASSERT_EQ(shown.find_first_not_of("[0123456789", at + 1), end) << first;
                    at = end;
                    continue;
                }
                ASSERT_TRUE(byte >= 0x20 ? byte != 0x7f : byte == '\t' || byte == '\n')
                    << "byte " << int(byte) << " after " << first;
            }
        }
    }
}

}  // namespace
}  // namespace calsum
