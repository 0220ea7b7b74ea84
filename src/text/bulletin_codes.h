#pragma once
// The control bytes a bulletin carries for the board's display program. The sequences are
// string literals so that they join the report texts and printf formats they stand in.

// AVATAR: 0x16 starts a command; 0x16 0x01 and a PC text attribute shows what follows in
// that colour, on black.
#define AVATAR_COMMAND "\x16"
#define AVATAR_ATTRIBUTE AVATAR_COMMAND "\x01"
#define AVATAR_BLUE AVATAR_ATTRIBUTE "\x01"
#define AVATAR_GREEN AVATAR_ATTRIBUTE "\x02"
#define AVATAR_CYAN AVATAR_ATTRIBUTE "\x03"
#define AVATAR_LIGHT_CYAN AVATAR_ATTRIBUTE "\x0b"
#define AVATAR_LIGHT_RED AVATAR_ATTRIBUTE "\x0c"
#define AVATAR_YELLOW AVATAR_ATTRIBUTE "\x0e"
#define AVATAR_WHITE AVATAR_ATTRIBUTE "\x0f"
// A page change: the printer's form feed, the display's clear screen.
#define FORM_FEED "\x0c"
// Followed by 'F' or 'S' and a file name: the file the board shows after this one.
#define FOLLOW_ON_MARK "\x0f"
// Bytes on their own that only the display program reads.
#define BULLETIN_CTRL_A "\x01"
#define BULLETIN_CTRL_D "\x04"
#define BULLETIN_CTRL_E "\x05"
#define BULLETIN_CTRL_K "\x0b"

namespace calsum {

inline constexpr char kFormFeed = '\x0c';
inline constexpr unsigned char kAvatarCommand = 0x16;
inline constexpr unsigned char kAvatarSetAttribute = 0x01;  // after kAvatarCommand
inline constexpr unsigned char kFollowOnMark = 0x0f;
inline constexpr unsigned char kBulletinCtrlA = 0x01;
inline constexpr unsigned char kBulletinCtrlD = 0x04;
inline constexpr unsigned char kBulletinCtrlE = 0x05;
inline constexpr unsigned char kBulletinCtrlK = 0x0b;

}  // namespace calsum
