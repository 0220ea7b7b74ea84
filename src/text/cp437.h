#pragma once
// Code page 437, the PC character set the board and its logs use, as UTF-8.
#include <string>
#include <string_view>

namespace calsum {

// The character a PC screen shows for the byte: the picture characters for 0x00 to 0x1F
// and 0x7F (0x00 as a blank), ASCII for 0x20 to 0x7E, the letters, signs, box-drawing
// and shade characters for 0x80 to 0xFF.
std::string_view cp437Character(unsigned char byte);
// Text from the board in UTF-8: bytes 0x80 to 0xFF become their characters; bytes below
// 0x80, control bytes included, stay as they are.
std::string cp437ToUtf8(std::string_view text);

}  // namespace calsum
