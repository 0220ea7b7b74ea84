// Writes a realistic Opus 1.0x log of a given number of lines: board starts, callers
// logging on and off, downloads and uploads with every protocol letter, '*' and '!' lines.
// At most 300 distinct callers and 460 distinct files (400 downloaded, 60 uploaded), so no
// table fills; "--callers N" and "--files N" (more than 60) draw from as many, for a board
// whose tables need raised limits. Lines end in CR LF, as the board writes them; "--lf"
// writes LF-only lines instead. "--days N" spreads the lines evenly over N days (a week of
// a busy board is about 10,000 lines), where by default the callers come at the pace of a
// quiet board; "--width N" pads every line with blanks to N characters, as long file names
// or messages make them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Random {
    uint64_t state = 0x9E3779B97F4A7C15ull;
    uint32_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<uint32_t>(state >> 11);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
};

const char* const kFirst[] = {"John",   "Mary",  "Peter", "Susan",  "David", "Linda",  "Frank",
                              "Carol",  "Henry", "Alice", "Oscar",  "Nancy", "Victor", "Ruth",
                              "Walter", "Edith", "Bruce", "Gloria", "Roger", "Irene"};
const char* const kLast[] = {"Smith",  "Jones", "Miller", "Brown", "Taylor",
                             "Wilson", "Moore", "Clark",  "Lewis", "Walker",
                             "Young",  "King",  "Wright", "Scott", "Green"};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char kProtocols[] = {'Z', 'Z', 'Z', 'X', 'Y', 'S', 'T', 'K', 'z', 'J'};

struct Clock {
    int month = 0, day = 1, minuteOfDay = 8 * 60;
    void advance(int minutes) {
        minuteOfDay += minutes;
        while (minuteOfDay >= 24 * 60) {
            minuteOfDay -= 24 * 60;
            if (++day > 28) {
                day = 1;
                month = (month + 1) % 12;
            }
        }
    }
};

struct Layout {
    const char* lineEnd = "\r\n";
    long days = 0;  // 0: the clock advances with the calls
    int width = 0;  // 0: lines as long as their text
    int callers = 300;
    int files = 460;  // 60 of them uploaded
};

constexpr int kUploadedFiles = 60;

class Writer {
public:
    Writer(std::FILE* out, long limit, const Layout& layout)
        : out_(out), limit_(limit), layout_(layout) {}
    bool full() const { return written_ >= limit_; }
    void line(char kind, const Clock& clock, int second, const std::string& message) {
        if (full())
            return;
        Clock at = clock;
        if (layout_.days > 0) {
            at = Clock{};
            at.minuteOfDay = 0;
            at.advance(static_cast<int>(written_ * layout_.days * 24 * 60 / limit_));
        }
        int hour = at.minuteOfDay / 60, minute = at.minuteOfDay % 60;
        int length = std::fprintf(out_, "%c %02d %s %2d:%02d:%02d OPUS %s", kind, at.day,
                                  kMonths[at.month], hour, minute, second, message.c_str());
        std::fprintf(out_, "%*s%s", length < layout_.width ? layout_.width - length : 0, "",
                     layout_.lineEnd);
        ++written_;
    }

private:
    std::FILE* out_;
    long limit_;
    Layout layout_;
    long written_ = 0;
};

// Twenty first names with fifteen last names make the first 300 callers; further ones
// carry a number after the last name.
std::string callerName(int caller) {
    std::string name = std::string(kFirst[caller % 20]) + " " + kLast[caller / 20 % 15];
    return caller < 300 ? name : name + std::to_string(caller / 300);
}

std::string fileName(Random& random, int index, bool upload) {
    static const char* const kDirs[] = {"C:\\FILES\\", "D:\\UPLOADS\\", "", "C:\\OPUS\\FILES\\"};
    static const char* const kExts[] = {".ZIP", ".ARC", ".LZH", ".EXE", ".TXT", ".A47"};
    char name[64];
    std::snprintf(name, sizeof name, "%s%s%03d%s", kDirs[random.below(4)], upload ? "NEW" : "FILE",
                  index, kExts[index % 6]);
    return name;
}

}  // namespace

int main(int argc, char** argv) {
    Layout layout;
    int at = 1;
    for (; at + 2 < argc; ++at) {
        const std::string option = argv[at];
        if (option == "--lf")
            layout.lineEnd = "\n";
        else if (option == "--days" && at + 3 < argc)
            layout.days = std::strtol(argv[++at], nullptr, 10);
        else if (option == "--width" && at + 3 < argc)
            layout.width = static_cast<int>(std::strtol(argv[++at], nullptr, 10));
        else if (option == "--callers" && at + 3 < argc)
            layout.callers = static_cast<int>(std::strtol(argv[++at], nullptr, 10));
        else if (option == "--files" && at + 3 < argc)
            layout.files = static_cast<int>(std::strtol(argv[++at], nullptr, 10));
        else
            break;
    }
    if (argc - at != 2 || layout.days < 0 || layout.width < 0 || layout.callers < 1 ||
        layout.files <= kUploadedFiles) {
        std::fprintf(stderr,
                     "usage: %s [--lf] [--days N] [--width N] [--callers N] [--files N] <lines> "
                     "<output file>\n",
                     argv[0]);
        return 2;
    }
    long lines = std::strtol(argv[at], nullptr, 10);
    std::FILE* out = std::fopen(argv[at + 1], "wb");
    if (out == nullptr || lines < 1)
        return 1;
    Random random;
    Clock clock;
    Writer writer(out, lines, layout);
    std::vector<int> callsToDate(static_cast<std::size_t>(layout.callers));
    writer.line('+', clock, 0, "Begin, v1.03");
    while (!writer.full()) {
        clock.advance(1 + random.below(25));
        int caller = random.below(layout.callers);
        std::string name = callerName(caller);
        if (random.below(40) == 0)
            writer.line('+', clock, 5, "Begin, v1.03");
        writer.line('+', clock, 10, name + " calling");
        if (random.below(8) == 0)
            writer.line('+', clock, 12, "Custom welcome shown");
        if (random.below(10) == 0)
            writer.line('+', clock, 13, "Matrix charge " + std::to_string(random.below(20)));
        int transfers = random.below(5);
        int length = 1 + random.below(45);
        for (int t = 0; t < transfers; ++t) {
            bool upload = random.below(6) == 0;
            std::string file =
                upload ? fileName(random, random.below(kUploadedFiles), true)
                       : fileName(random, random.below(layout.files - kUploadedFiles), false);
            std::string message =
                std::string(upload ? "UL-" : "DL-") + kProtocols[random.below(10)] + " " + file;
            writer.line('=', clock, 20 + t, message);
        }
        if (random.below(50) == 0)
            writer.line('*', clock, 30, "Event 3 started");
        if (random.below(30) == 0)
            writer.line('!', clock, 31, "Carrier lost");
        if (random.below(25) == 0)
            continue;  // a logon without logoff
        clock.advance(length);
        int calls = ++callsToDate[static_cast<std::size_t>(caller)];
        writer.line('+', clock, 40,
                    name + " off-line. Calls=" + std::to_string(calls) +
                        ", Len=" + std::to_string(length) + ", Today=" + std::to_string(length));
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
