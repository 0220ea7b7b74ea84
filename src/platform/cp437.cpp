/*
 * Turns bytes of PC code page 437 into UTF-8 by table lookup. The two functions differ below 0x80:
 * cp437Character gives the picture the PC shows for a control byte, while cp437ToUtf8 leaves that
 * half alone, so that line ends and tabs keep working as controls. Both read one constant table
 * and keep no state.
 */
#include "platform/cp437.h"

namespace calsum {
namespace {

// Indexed by byte, each entry the UTF-8 bytes of its character.
constexpr std::string_view kCharacters[256] = {
    "\x20" /*   */, "\xe2\x98\xba" /* ☺ */, "\xe2\x98\xbb" /* ☻ */, "\xe2\x99\xa5" /* ♥ */,
    "\xe2\x99\xa6" /* ♦ */, "\xe2\x99\xa3" /* ♣ */, "\xe2\x99\xa0" /* ♠ */, "\xe2\x80\xa2" /* • */,
    "\xe2\x97\x98" /* ◘ */, "\xe2\x97\x8b" /* ○ */, "\xe2\x97\x99" /* ◙ */, "\xe2\x99\x82" /* ♂ */,
    "\xe2\x99\x80" /* ♀ */, "\xe2\x99\xaa" /* ♪ */, "\xe2\x99\xab" /* ♫ */, "\xe2\x98\xbc" /* ☼ */,
    "\xe2\x96\xba" /* ► */, "\xe2\x97\x84" /* ◄ */, "\xe2\x86\x95" /* ↕ */, "\xe2\x80\xbc" /* ‼ */,
    "\xc2\xb6" /* ¶ */, "\xc2\xa7" /* § */, "\xe2\x96\xac" /* ▬ */, "\xe2\x86\xa8" /* ↨ */,
    "\xe2\x86\x91" /* ↑ */, "\xe2\x86\x93" /* ↓ */, "\xe2\x86\x92" /* → */, "\xe2\x86\x90" /* ← */,
    "\xe2\x88\x9f" /* ∟ */, "\xe2\x86\x94" /* ↔ */, "\xe2\x96\xb2" /* ▲ */, "\xe2\x96\xbc" /* ▼ */,
    " ", "!", "\"", "#",
    "$", "%", "&", "'",
    "(", ")", "*", "+",
    ",", "-", ".", "/",
    "0", "1", "2", "3",
    "4", "5", "6", "7",
    "8", "9", ":", ";",
    "<", "=", ">", "?",
    "@", "A", "B", "C",
    "D", "E", "F", "G",
    "H", "I", "J", "K",
    "L", "M", "N", "O",
    "P", "Q", "R", "S",
    "T", "U", "V", "W",
    "X", "Y", "Z", "[",
    "\\", "]", "^", "_",
    "`", "a", "b", "c",
    "d", "e", "f", "g",
    "h", "i", "j", "k",
    "l", "m", "n", "o",
    "p", "q", "r", "s",
    "t", "u", "v", "w",
    "x", "y", "z", "{",
    "|", "}", "~", "\xe2\x8c\x82" /* ⌂ */,
    "\xc3\x87" /* Ç */, "\xc3\xbc" /* ü */, "\xc3\xa9" /* é */, "\xc3\xa2" /* â */,
    "\xc3\xa4" /* ä */, "\xc3\xa0" /* à */, "\xc3\xa5" /* å */, "\xc3\xa7" /* ç */,
    "\xc3\xaa" /* ê */, "\xc3\xab" /* ë */, "\xc3\xa8" /* è */, "\xc3\xaf" /* ï */,
    "\xc3\xae" /* î */, "\xc3\xac" /* ì */, "\xc3\x84" /* Ä */, "\xc3\x85" /* Å */,
    "\xc3\x89" /* É */, "\xc3\xa6" /* æ */, "\xc3\x86" /* Æ */, "\xc3\xb4" /* ô */,
    "\xc3\xb6" /* ö */, "\xc3\xb2" /* ò */, "\xc3\xbb" /* û */, "\xc3\xb9" /* ù */,
    "\xc3\xbf" /* ÿ */, "\xc3\x96" /* Ö */, "\xc3\x9c" /* Ü */, "\xc2\xa2" /* ¢ */,
    "\xc2\xa3" /* £ */, "\xc2\xa5" /* ¥ */, "\xe2\x82\xa7" /* ₧ */, "\xc6\x92" /* ƒ */,
    "\xc3\xa1" /* á */, "\xc3\xad" /* í */, "\xc3\xb3" /* ó */, "\xc3\xba" /* ú */,
    "\xc3\xb1" /* ñ */, "\xc3\x91" /* Ñ */, "\xc2\xaa" /* ª */, "\xc2\xba" /* º */,
    "\xc2\xbf" /* ¿ */, "\xe2\x8c\x90" /* ⌐ */, "\xc2\xac" /* ¬ */, "\xc2\xbd" /* ½ */,
    "\xc2\xbc" /* ¼ */, "\xc2\xa1" /* ¡ */, "\xc2\xab" /* « */, "\xc2\xbb" /* » */,
    "\xe2\x96\x91" /* ░ */, "\xe2\x96\x92" /* ▒ */, "\xe2\x96\x93" /* ▓ */, "\xe2\x94\x82" /* │ */,
    "\xe2\x94\xa4" /* ┤ */, "\xe2\x95\xa1" /* ╡ */, "\xe2\x95\xa2" /* ╢ */, "\xe2\x95\x96" /* ╖ */,
    "\xe2\x95\x95" /* ╕ */, "\xe2\x95\xa3" /* ╣ */, "\xe2\x95\x91" /* ║ */, "\xe2\x95\x97" /* ╗ */,
    "\xe2\x95\x9d" /* ╝ */, "\xe2\x95\x9c" /* ╜ */, "\xe2\x95\x9b" /* ╛ */, "\xe2\x94\x90" /* ┐ */,
    "\xe2\x94\x94" /* └ */, "\xe2\x94\xb4" /* ┴ */, "\xe2\x94\xac" /* ┬ */, "\xe2\x94\x9c" /* ├ */,
    "\xe2\x94\x80" /* ─ */, "\xe2\x94\xbc" /* ┼ */, "\xe2\x95\x9e" /* ╞ */, "\xe2\x95\x9f" /* ╟ */,
    "\xe2\x95\x9a" /* ╚ */, "\xe2\x95\x94" /* ╔ */, "\xe2\x95\xa9" /* ╩ */, "\xe2\x95\xa6" /* ╦ */,
    "\xe2\x95\xa0" /* ╠ */, "\xe2\x95\x90" /* ═ */, "\xe2\x95\xac" /* ╬ */, "\xe2\x95\xa7" /* ╧ */,
    "\xe2\x95\xa8" /* ╨ */, "\xe2\x95\xa4" /* ╤ */, "\xe2\x95\xa5" /* ╥ */, "\xe2\x95\x99" /* ╙ */,
    "\xe2\x95\x98" /* ╘ */, "\xe2\x95\x92" /* ╒ */, "\xe2\x95\x93" /* ╓ */, "\xe2\x95\xab" /* ╫ */,
    "\xe2\x95\xaa" /* ╪ */, "\xe2\x94\x98" /* ┘ */, "\xe2\x94\x8c" /* ┌ */, "\xe2\x96\x88" /* █ */,
    "\xe2\x96\x84" /* ▄ */, "\xe2\x96\x8c" /* ▌ */, "\xe2\x96\x90" /* ▐ */, "\xe2\x96\x80" /* ▀ */,
    "\xce\xb1" /* α */, "\xc3\x9f" /* ß */, "\xce\x93" /* Γ */, "\xcf\x80" /* π */,
    "\xce\xa3" /* Σ */, "\xcf\x83" /* σ */, "\xc2\xb5" /* µ */, "\xcf\x84" /* τ */,
    "\xce\xa6" /* Φ */, "\xce\x98" /* Θ */, "\xce\xa9" /* Ω */, "\xce\xb4" /* δ */,
    "\xe2\x88\x9e" /* ∞ */, "\xcf\x86" /* φ */, "\xce\xb5" /* ε */, "\xe2\x88\xa9" /* ∩ */,
    "\xe2\x89\xa1" /* ≡ */, "\xc2\xb1" /* ± */, "\xe2\x89\xa5" /* ≥ */, "\xe2\x89\xa4" /* ≤ */,
    "\xe2\x8c\xa0" /* ⌠ */, "\xe2\x8c\xa1" /* ⌡ */, "\xc3\xb7" /* ÷ */, "\xe2\x89\x88" /* ≈ */,
    "\xc2\xb0" /* ° */, "\xe2\x88\x99" /* ∙ */, "\xc2\xb7" /* · */, "\xe2\x88\x9a" /* √ */,
    "\xe2\x81\xbf" /* ⁿ */, "\xc2\xb2" /* ² */, "\xe2\x96\xa0" /* ■ */, "\xc2\xa0" /*   */,
};

}  // namespace

// The view points into constant storage and stays valid for the whole run. All 256 byte values
// have an entry, so no range check is needed. Control bytes come back as pictures: 0x0A gives ◙,
// not a line end, and 0x00 gives a space.
std::string_view cp437Character(unsigned char byte) {
    return kCharacters[byte];
}

// Apply this once only: the result is no longer code page 437. é is 0x82 and becomes C3 A9; a
// second pass would read those two bytes as ├ and ⌐. Empty text gives an empty string.
std::string cp437ToUtf8(std::string_view text) {
    std::string out;
    // A lower bound, as each byte yields one to three: the four bytes "caf\x82" become five, and a
    // line-drawing character takes three. The string grows by itself when needed.
    out.reserve(text.size());
    for (char c : text) {
        // char may be signed, and 0x82 would then be -126: it would pass the test below as ASCII
        // and go out unconverted.
        const auto byte = static_cast<unsigned char>(c);
        // ASCII bytes are the same in UTF-8. Bytes below 0x20 and 0x7F are copied too, so 0x7F
        // stays a control here although the table holds ⌂ for it.
        if (byte < 0x80)
            out.push_back(c);
        else
            out.append(cp437Character(byte));
    }
    return out;
}

}  // namespace calsum
