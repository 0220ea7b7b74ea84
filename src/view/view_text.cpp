#include "view/view_text.h"

#include <algorithm>
#include <cstddef>

#include "text/bulletin_codes.h"
#include "text/cp437.h"
#include "text/pc_colours.h"

namespace calsum {
namespace {

constexpr std::size_t kPageLineWidth = 79;
constexpr std::string_view kPageLabel = " page ";

struct View {
    std::string text;
    bool colour = false;
    bool lineOpen = false;  // something was shown since the last line end
};

void show(View& view, std::string_view characters) {
    view.text += characters;
    view.lineOpen = true;
}

void endLine(View& view) {
    view.text += '\n';
    view.lineOpen = false;
}

void startOwnLine(View& view) {
    if (view.lineOpen)
        endLine(view);
}

// A byte that is no part of a sequence.
void showByte(View& view, unsigned char byte) {
    switch (byte) {
        case 0x00:
        case kBulletinCtrlA:
        case kBulletinCtrlD:
        case kBulletinCtrlE:
        case kBulletinCtrlK:
            return;  // NUL shows nothing; the others speak to the display program only
        case '\t':
            show(view, "\t");
            return;
        default:
            show(view, cp437Character(byte));
    }
}

std::string pageLine() {
    const std::string_view rule = cp437Character(0xC4);
    const std::size_t left = (kPageLineWidth - kPageLabel.size()) / 2;
    const std::size_t right = kPageLineWidth - kPageLabel.size() - left;
    std::string line;
    for (std::size_t i = 0; i < left; ++i) line += rule;
    line += kPageLabel;
    for (std::size_t i = 0; i < right; ++i) line += rule;
    return line;
}

void showPageChange(View& view) {
    startOwnLine(view);
    if (view.colour)
        view.text += "\x1b[2m";
    show(view, pageLine());
    if (view.colour)
        view.text += "\x1b[22m";  // back to normal intensity, the colour stays
    endLine(view);
}

// The name of a follow-on reference starting at `at`: the rest of its line without the
// line end and trailing blanks; next is where the following line starts. Empty when the
// bytes there are no reference with a name.
std::string_view followOnName(std::string_view bytes, std::size_t at, std::size_t& next) {
    if (static_cast<unsigned char>(bytes[at]) != kFollowOnMark || at + 1 >= bytes.size() ||
        (bytes[at + 1] != 'F' && bytes[at + 1] != 'S'))
        return {};
    const std::size_t lineEnd = std::min(bytes.find('\n', at + 2), bytes.size());
    next = std::min(lineEnd + 1, bytes.size());
    std::string_view name = bytes.substr(at + 2, lineEnd - (at + 2));
    if (!name.empty() && name.back() == '\r')
        name.remove_suffix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return name;
}

void showFollowOn(View& view, std::string_view name) {
    startOwnLine(view);
    show(view, "[then shows: ");
    for (char c : name) showByte(view, static_cast<unsigned char>(c));
    show(view, "]");
    endLine(view);
}

}  // namespace

std::string viewText(std::string_view reportBytes, bool colour) {
    View view;
    view.colour = colour;
    view.text.reserve(reportBytes.size() * 2);
    const std::size_t size = reportBytes.size();
    std::size_t at = 0;
    std::size_t next = 0;
    while (at < size) {
        const auto byte = static_cast<unsigned char>(reportBytes[at]);
        if (byte == '\n') {
            endLine(view);
            at += 1;
        } else if (byte == '\r' && at + 1 < size && reportBytes[at + 1] == '\n') {
            endLine(view);
            at += 2;
        } else if (byte == kAvatarCommand && at + 2 < size &&
                   reportBytes[at + 1] == kAvatarSetAttribute) {
            if (colour)
                view.text +=
                    kPcColourSequence[static_cast<unsigned char>(reportBytes[at + 2]) & 15];
            at += 3;
        } else if (byte == kFormFeed) {
            showPageChange(view);
            at += 1;
        } else if (std::string_view name = followOnName(reportBytes, at, next); !name.empty()) {
            showFollowOn(view, name);
            at = next;
        } else {
            showByte(view, byte);
            at += 1;
        }
    }
    startOwnLine(view);
    if (colour)
        view.text += kResetSequence;
    return view.text;
}

}  // namespace calsum
