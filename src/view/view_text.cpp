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

constexpr std::size_t kSinkPiece = std::size_t{64} << 10;

void handOn(ViewStream& view) {
    if (view.text.size() >= kSinkPiece) {
        view.sink(view.text);
        view.text.clear();
    }
}

void show(ViewStream& view, std::string_view characters) {
    view.text += characters;
    view.lineOpen = true;
    handOn(view);
}

void endLine(ViewStream& view) {
    view.text += '\n';
    view.lineOpen = false;
    handOn(view);
}

void startOwnLine(ViewStream& view) {
    if (view.lineOpen)
        endLine(view);
}

// A byte that is no part of a sequence.
void showByte(ViewStream& view, unsigned char byte) {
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

void showPageChange(ViewStream& view) {
    static const std::string line = pageLine();
    startOwnLine(view);
    if (view.colour)
        view.text += "\x1b[2m";
    show(view, line);
    if (view.colour)
        view.text += "\x1b[22m";  // back to normal intensity, the colour stays
    endLine(view);
}

void showHeldBlanks(ViewStream& view) {
    static const std::string blanks(4096, ' ');
    while (view.blanks > 0) {
        const std::size_t part = std::min(view.blanks, blanks.size());
        show(view, std::string_view(blanks).substr(0, part));
        view.blanks -= part;
    }
}

// A follow-on reference's name runs to the end of its line, less a CR before the line end
// and the blanks before that. Those are held back until a later byte of the name shows
// that they belong to it.
void showHeldPartOfName(ViewStream& view) {
    if (!view.named) {
        startOwnLine(view);
        show(view, "[then shows: ");
        view.named = true;
    }
    showHeldBlanks(view);
    if (view.carriageReturn)
        showByte(view, '\r');
    view.carriageReturn = false;
}

// The line of a reference has ended. Without a name it was no reference: its bytes show
// as they are (its line end, if any, still to come).
void endReference(ViewStream& view) {
    if (view.named) {
        show(view, "]");
        endLine(view);
    } else {
        showByte(view, kFollowOnMark);
        showByte(view, static_cast<unsigned char>(view.reference));
        showHeldBlanks(view);
    }
    view.reference = 0;
    view.named = false;
    view.blanks = 0;
}

void referenceByte(ViewStream& view, unsigned char byte) {
    if (view.carriageReturn && byte != '\n')
        showHeldPartOfName(view);  // a CR inside the name
    if (byte == ' ') {
        ++view.blanks;
    } else if (byte == '\r') {
        view.carriageReturn = true;
    } else if (byte == '\n') {
        view.carriageReturn = false;
        const bool named = view.named;
        endReference(view);
        if (!named)
            endLine(view);  // LF, or the CR LF of a line that held no name
    } else {
        showHeldPartOfName(view);
        showByte(view, byte);
    }
}

// Printable ASCII shows as itself, and takes the most of most files: it is shown a run at
// a time. Every byte with a meaning of its own lies below it.
bool plainAscii(unsigned char byte) {
    return byte >= 0x20 && byte < 0x7f;
}

// How many bytes from at are of the kind of byte that take.
template <typename Take>
std::size_t runOf(std::string_view bytes, std::size_t at, Take take) {
    std::size_t end = at;
    while (end < bytes.size() && take(static_cast<unsigned char>(bytes[end]))) ++end;
    return end - at;
}

// The bytes of a reference's line from at, as many as can be taken at once.
std::size_t referenceBytes(ViewStream& view, std::string_view bytes, std::size_t at) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (!plainAscii(byte)) {
        referenceByte(view, byte);
        return 1;
    }
    if (view.carriageReturn)
        showHeldPartOfName(view);  // a CR inside the name
    if (byte == ' ') {
        const std::size_t run = runOf(bytes, at, [](unsigned char b) { return b == ' '; });
        view.blanks += run;
        return run;
    }
    showHeldPartOfName(view);
    const std::size_t run =
        runOf(bytes, at, [](unsigned char b) { return plainAscii(b) && b != ' '; });
    show(view, bytes.substr(at, run));
    return run;
}

// How many bytes after this one decide what it means.
std::size_t lookahead(unsigned char byte) {
    if (byte == '\r' || byte == kFollowOnMark)
        return 1;
    return byte == kAvatarCommand ? 2 : 0;
}

// Translates bytes; unless they are the last, stops before a byte whose meaning depends on
// bytes still to come. Gives the number of bytes used.
std::size_t translate(ViewStream& view, std::string_view bytes, bool last) {
    const std::size_t size = bytes.size();
    std::size_t at = 0;
    while (at < size) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (view.reference != 0) {
            at += referenceBytes(view, bytes, at);
            continue;
        }
        if (plainAscii(byte)) {
            const std::size_t run = runOf(bytes, at, plainAscii);
            show(view, bytes.substr(at, run));
            at += run;
            continue;
        }
        if (!last && at + lookahead(byte) >= size)
            break;
        const auto next = at + 1 < size ? static_cast<unsigned char>(bytes[at + 1]) : 0;
        if (byte == '\n') {
            endLine(view);
            at += 1;
        } else if (byte == '\r' && at + 1 < size && next == '\n') {
            endLine(view);
            at += 2;
        } else if (byte == kAvatarCommand && at + 2 < size && next == kAvatarSetAttribute) {
            if (view.colour)
                view.text += kPcColourSequence[static_cast<unsigned char>(bytes[at + 2]) & 15];
            at += 3;
        } else if (byte == kFormFeed) {
            showPageChange(view);
            at += 1;
        } else if (byte == kFollowOnMark && at + 1 < size && (next == 'F' || next == 'S')) {
            view.reference = static_cast<char>(next);
            at += 2;
        } else {
            showByte(view, byte);
            at += 1;
        }
    }
    return at;
}

}  // namespace

void startView(ViewStream& view, bool colour, std::function<void(std::string_view)> sink) {
    view = ViewStream{};
    view.colour = colour;
    view.sink = std::move(sink);
}

void viewBytes(ViewStream& view, std::string_view bytes) {
    if (!view.held.empty()) {
        view.held.append(bytes);
        const std::string joined = std::move(view.held);
        view.held = joined.substr(translate(view, joined, false));
        return;
    }
    view.held = bytes.substr(translate(view, bytes, false));
}

void finishView(ViewStream& view) {
    const std::string rest = std::move(view.held);
    view.held.clear();
    translate(view, rest, true);
    if (view.reference != 0) {
        const bool loneCarriageReturn = view.carriageReturn && !view.named;
        view.carriageReturn = false;
        endReference(view);
        if (loneCarriageReturn)
            showByte(view, '\r');
    }
    startOwnLine(view);
    if (view.colour)
        view.text += kResetSequence;
    view.sink(view.text);
    view.text.clear();
}

std::string viewText(std::string_view reportBytes, bool colour) {
    std::string text;
    ViewStream view;
    startView(view, colour, [&text](std::string_view piece) { text += piece; });
    viewBytes(view, reportBytes);
    finishView(view);
    return text;
}

}  // namespace calsum
