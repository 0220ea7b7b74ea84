/*
 * Reads a history's JSON in one pass, without a tree of the whole document. readHistory feeds the
 * bytes through CountingIterators to a HistoryReader, and their shared count tells the reader
 * where keys and entries lie. The reader keeps a stack of Frames, and the Role of the innermost
 * one decides what an arriving value means. Faults of shape only set flags, which readDocument
 * weighs after the parse, together with the version and repeated periods. readHistoryEntry wraps
 * its entry in a small document and sends it the same way, so it meets the same checks.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>
#include <vector>

#include "core/calendar.h"
#include "history/history_json.h"
#include "text/format.h"

namespace calsum {
namespace {

using Json = nlohmann::ordered_json;

// CalSum's entries are five levels deep; the parser itself keeps no stack of its own.
constexpr std::size_t kDeepest = 64;
// Every whole number up to it is exact in a double.
constexpr uint64_t kLargestNumber = uint64_t{1} << 53;
const char* const kNotOurs = "it is not a CalSum history";

// An input iterator over the history's bytes that counts the bytes the parser has taken,
// so that an entry or a key can be kept as the bytes it was read as.
class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    // Copies of the iterator share one count through the pointer, so it stays right however the
    // parser passes the iterator on. The end iterator carries a null pointer, as it is compared
    // but not advanced.
    CountingIterator(const char* at, std::size_t* taken) : at_(at), taken_(taken) {}
    reference operator*() const { return *at_; }
    // The count rises as the parser steps past a byte, so during an event it is the offset just
    // past the last byte taken: in {"a":1} the key event finds 4.
    CountingIterator& operator++() {
        ++at_;
        ++*taken_;
        return *this;
    }
    bool operator==(const CountingIterator& other) const { return at_ == other.at_; }

private:
    const char* at_;
    std::size_t* taken_;
};

// "2026-06-22", a real day of a year CalSum can write.
bool isIsoDate(const std::string& date) {
    return readIsoDate(date).has_value();
}

// A value that is not a container, in the one form that all the read functions take. text points
// at the parser's own string and is good only during the event, so textOf copies it.
struct Scalar {
    enum class Kind { null, boolean, whole, number, text } kind = Kind::null;
    bool flag = false;
    double number = 0;
    bool inRange = false;  // a number CalSum could have written: finite, 0 to 2^53
    const std::string* text = nullptr;
};

// A whole number's range is checked before it becomes a double, which would round it.
Scalar numberScalar(Scalar::Kind kind, double value, bool inRange) {
    Scalar scalar;
    scalar.kind = kind;
    scalar.number = value;
    scalar.inRange = inRange;
    return scalar;
}

// into is written only on success. After a failure it keeps what it held, so the caller must
// record the fault itself.
bool wholeNumber(const Scalar& value, double& into) {
    if (value.kind != Scalar::Kind::whole || !value.inRange)
        return false;
    into = value.number;
    return true;
}

bool textOf(const Scalar& value, std::string& into) {
    if (value.kind != Scalar::Kind::text)
        return false;
    into = *value.text;
    return true;
}

// FNV-1a: keys are short, and a hash that agrees is checked against the texts.
uint64_t keyHash(std::string_view key) {
    uint64_t hash = 14695981039346656037u;
    // The cast matters where char is signed: a byte above 127 would be extended with ones and
    // change the upper bits of the hash.
    for (const char byte : key) hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211u;
    return hash;
}

// What a container holds, for the parts the reader takes out.
enum class Role { top, periods, entry, period, totals, other };

// The fields an entry must have.
enum Field : unsigned {
    kFirst = 1u << 0,
    kLast = 1u << 1,
    kDays = 1u << 2,
    kStoppedEarly = 1u << 3,
    kCalls = 1u << 4,
    kNewCalls = 1u << 5,
    kMinutes = 1u << 6,
    kUtilisation = 1u << 7,
    kDownloads = 1u << 8,
    kUploads = 1u << 9,
    // Ten required fields in bits 0 to 9 give a mask of 1023. The unit's bits lie above it,
    // because an entry may do without them; finishEntry tests them separately.
    kAllFields = (1u << 10) - 1,
    kUnit = 1u << 10,
    kCalendarFirst = 1u << 11,
    kCalendarLast = 1u << 12,
    kAllUnitFields = kUnit | kCalendarFirst | kCalendarLast,
};

// The document read once, as the parser's events come: the periods' figures taken out,
// every object's keys checked for one given twice, and where each entry and each other
// key of the top level lies in the bytes.
class HistoryReader final : public nlohmann::json_sax<Json> {
public:
    explicit HistoryReader(std::string_view bytes) : bytes_(bytes) {}

    std::size_t taken = 0;  // the bytes the parser has taken
    std::optional<std::string> fault;
    // readDocument looks at topFault before the version and at periodsFault after it. A document
    // of another version is thus reported by its version, even when its periods are shaped
    // differently.
    bool topFault = false;      // the top level is not CalSum's
    bool periodsFault = false;  // the periods or an entry are not CalSum's
    bool schemaSeen = false;
    std::optional<double> version;
    bool periodsSeen = false;
    std::vector<HistoryPeriod> periods;
    std::vector<HistoryMember> members;

    bool null() override { return scalar(Scalar()); }
    bool boolean(bool flag) override {
        Scalar value;
        value.kind = Scalar::Kind::boolean;
        value.flag = flag;
        return scalar(value);
    }
    bool number_integer(number_integer_t value) override {
        return scalar(numberScalar(Scalar::Kind::whole, static_cast<double>(value),
                                   value >= 0 && static_cast<uint64_t>(value) <= kLargestNumber));
    }
    bool number_unsigned(number_unsigned_t value) override {
        // The comparison uses the integer: 9007199254740993 is 2^53 + 1 and out of range, though
        // its double would be rounded to 2^53 and pass.
        return scalar(
            numberScalar(Scalar::Kind::whole, static_cast<double>(value), value <= kLargestNumber));
    }
    bool number_float(number_float_t value, const string_t&) override {
        // A number written with a fraction or an exponent arrives here even if its value is whole,
        // so a days of 7.0 is a Kind::number and wholeNumber refuses it.
        return scalar(numberScalar(
            Scalar::Kind::number, value,
            std::isfinite(value) && value >= 0 && value <= static_cast<double>(kLargestNumber)));
    }
    bool string(string_t& text) override {
        Scalar value;
        value.kind = Scalar::Kind::text;
        value.text = &text;
        return scalar(value);
    }
    bool binary(binary_t&) override { return false; }  // not in JSON text
    bool start_object(std::size_t) override { return open(true); }
    bool start_array(std::size_t) override { return open(false); }
    bool key(string_t& name) override {
        Frame& frame = frames_[depth_ - 1];
        // Hashed before the name is moved away below. taken is just past the closing quote at this
        // point, which is the position keyEndingAt starts from.
        frame.keys.emplace_back(keyHash(name), taken);
        if (frame.role != Role::other)
            frame.key = std::move(name);
        // The key begins after the separators that follow the previous member: in {"a":1, "b":2}
        // the first member ends at 6 and the next key starts at 8.
        if (depth_ == 1 && frame.role == Role::top)
            keyStart_ = skipping(memberEnd_, ", \t\n\r");
        return true;
    }
    bool end_object() override {
        Frame& frame = frames_[depth_ - 1];
        // A repeated key has already overwritten the earlier value, so the object is checked
        // before its entry is kept. This holds for objects of Role::other too. Returning false
        // stops the parser.
        if (hasKeyTwice(frame.keys)) {
            fault = "it has a key twice";
            return false;
        }
        if (frame.role == Role::entry)
            finishEntry();
        return close();
    }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        fault = "it is not JSON";
        return false;
    }

private:
    struct Frame {
        Role role = Role::other;
        std::string key;  // the object's latest key, where the reader needs it
        std::vector<std::pair<uint64_t, std::size_t>> keys;  // hash, where the key ends
    };

    // Gives the first position from at whose byte is not one of bytes, or the size of the document
    // when there is none.
    std::size_t skipping(std::size_t at, std::string_view bytes) const {
        while (at < bytes_.size() && bytes.find(bytes_[at]) != std::string_view::npos) ++at;
        return at;
    }

    bool open(bool object) {
        // Tested before the frame is added, so 64 containers may be open at once and the next one
        // ends the parse.
        if (depth_ == kDeepest) {
            fault = kNotOurs;
            return false;
        }
        // childRole looks at the enclosing frame, so the outermost container needs its role
        // settled without it.
        const Role role = depth_ == 0 ? (object ? Role::top : Role::other) : childRole(object);
        if (depth_ == 0)
            topFault = !object;
        // Closed frames stay in the vector and are used again, which saves allocating their key
        // lists for every entry. A reused frame still holds its old key, but an object's new key
        // replaces it before a value is read by it. The reference below is taken after the growth,
        // which may move the frames.
        if (depth_ == frames_.size())
            frames_.emplace_back();
        Frame& frame = frames_[depth_++];
        frame.role = role;
        frame.keys.clear();
        if (role == Role::entry) {
            // Started afresh, so that no field of the previous entry can count as seen in this
            // one.
            entry_ = HistoryPeriod();
            seen_ = 0;
            // The opening brace has just been taken, so it lies one back. With that brace at 100
            // and the closing one at 149, taken ends at 150 and finishEntry gets a size of 50.
            entry_.read.at = taken - 1;
        }
        if (depth_ == 1)
            memberEnd_ = taken;
        return true;
    }

    bool close() {
        // Back at depth 1, the container that closed was the value of a top-level key, which ends
        // here. Closing the document itself leads to depth 0 and finishes no member.
        if (--depth_ == 1 && frames_[0].role == Role::top)
            finishMember(taken);
        return true;
    }

    // The role of a container that opens in the current one.
    Role childRole(bool object) {
        const Frame& parent = frames_[depth_ - 1];
        const std::string_view key = parent.key;
        switch (parent.role) {
            case Role::top:
                if (key == "periods") {
                    periodsSeen = true;
                    // An object here sets the flag and gets Role::other, so its contents are
                    // passed over without being taken for entries.
                    periodsFault |= object;
                    return object ? Role::other : Role::periods;
                }
                // A container where a single value belongs is a fault of its level. Under a key
                // the reader does not know, a container may hold anything, and Role::other lets it
                // through.
                topFault |= key == "schema" || key == "version";
                return Role::other;
            case Role::periods:
                periodsFault |= !object;
                return object ? Role::entry : Role::other;
            case Role::entry:
                if (key == "period" || key == "totals") {
                    periodsFault |= !object;
                    return !object ? Role::other : key == "period" ? Role::period : Role::totals;
                }
                periodsFault |= key == "stoppedEarly" || key == "callersListed";
                return Role::other;
            case Role::period:
                periodsFault |= key == "first" || key == "last" || key == "days" || key == "unit" ||
                                key == "calendarFirst" || key == "calendarLast";
                return Role::other;
            case Role::totals:
                periodsFault |= key == "calls" || key == "newCalls" || key == "minutes" ||
                                key == "utilisationPercent" || key == "downloads" ||
                                key == "uploads";
                return Role::other;
            case Role::other:
                break;
        }
        return Role::other;
    }

    bool scalar(const Scalar& value) {
        // A lone value such as 5 is valid JSON but not an object, so it sets the flag and the
        // parse goes on.
        if (depth_ == 0) {
            topFault = true;
            return true;
        }
        const Frame& parent = frames_[depth_ - 1];
        switch (parent.role) {
            case Role::top:
                readTop(parent.key, value);
                break;
            case Role::periods:
                periodsFault = true;
                break;
            case Role::entry:
                readEntry(parent.key, value);
                break;
            case Role::period:
                readPeriod(parent.key, value);
                break;
            case Role::totals:
                readTotals(parent.key, value);
                break;
            case Role::other:
                break;
        }
        if (depth_ == 1 && parent.role == Role::top) {
            // The end of a number is found from its key instead: in {"a":1,"b":2} the key ends at
            // 4, the colon is skipped to 5 and the digit to 6, while taken is already 7.
            const bool number =
                value.kind == Scalar::Kind::whole || value.kind == Scalar::Kind::number;
            // The parser has taken the byte after a number too.
            finishMember(number ? skipping(skipping(keyEnd(), " \t\n\r:"), "+-.eE0123456789")
                                : taken);
        }
        return true;
    }

    // Good only while the keys stand in reading order. hasKeyTwice may sort them, but not before
    // the object ends.
    std::size_t keyEnd() const { return frames_[0].keys.back().second; }

    void readTop(std::string_view key, const Scalar& value) {
        if (key == "schema") {
            schemaSeen = true;
            topFault |= value.kind != Scalar::Kind::text || *value.text != kHistorySchema;
        } else if (key == "version") {
            double number = 0;
            if (wholeNumber(value, number))
                version = number;
            else
                topFault = true;
        } else if (key == "periods") {
            periodsSeen = true;
            periodsFault = true;
        }
    }

    void readEntry(std::string_view key, const Scalar& value) {
        if (key == "stoppedEarly") {
            periodsFault |= value.kind != Scalar::Kind::boolean;
            entry_.stoppedEarly = value.flag;
            seen_ |= kStoppedEarly;
        } else if (key == "callersListed") {
            // Starts at 0 so that there is a value to store even when the check fails;
            // periodsFault then refuses the document.
            double callers = 0;
            periodsFault |= !wholeNumber(value, callers);
            entry_.callers = callers;
        } else if (key == "period" || key == "totals") {
            periodsFault = true;
        }
    }

    void readPeriod(std::string_view key, const Scalar& value) {
        // A field of the wrong type is marked as seen as well; periodsFault already refuses it, so
        // seen_ only has to tell which keys were there.
        const auto take = [&](std::string& into, Field field) {
            periodsFault |= !textOf(value, into);
            seen_ |= field;
        };
        if (key == "first") {
            take(entry_.first, kFirst);
        } else if (key == "last") {
            take(entry_.last, kLast);
        } else if (key == "unit") {
            take(entry_.unit, kUnit);
        } else if (key == "calendarFirst") {
            take(entry_.calendarFirst, kCalendarFirst);
        } else if (key == "calendarLast") {
            take(entry_.calendarLast, kCalendarLast);
        } else if (key == "days") {
            double days = 0;
            periodsFault |= !wholeNumber(value, days);
            entry_.days = static_cast<int64_t>(days);
            seen_ |= kDays;
        }
    }

    void readTotals(std::string_view key, const Scalar& value) {
        // Each row ties a key to the member it fills and the bit it sets. A further count needs a
        // row here, a Field within kAllFields and its name in childRole.
        static const std::pair<std::string_view, std::pair<double HistoryPeriod::*, Field>>
            kCounts[] = {{"calls", {&HistoryPeriod::calls, kCalls}},
                         {"newCalls", {&HistoryPeriod::newCalls, kNewCalls}},
                         {"minutes", {&HistoryPeriod::minutes, kMinutes}},
                         {"downloads", {&HistoryPeriod::downloads, kDownloads}},
                         {"uploads", {&HistoryPeriod::uploads, kUploads}}};
        for (const auto& [name, count] : kCounts)
            if (key == name) {
                periodsFault |= !wholeNumber(value, entry_.*count.first);
                seen_ |= count.second;
                return;
            }
        if (key == "utilisationPercent") {
            // Set before the test for null, so null counts as given and leaves the optional empty,
            // while a missing key leaves the bit clear and finishEntry refuses the entry.
            seen_ |= kUtilisation;
            if (value.kind == Scalar::Kind::null)
                return;
            periodsFault |= value.kind != Scalar::Kind::whole && value.kind != Scalar::Kind::number;
            periodsFault |= !value.inRange;
            entry_.utilisationPercent = value.number;
        }
    }

    void finishEntry() {
        const unsigned unitFields = seen_ & kAllUnitFields;
        // All three unit keys or none: with unit alone, unitFields is 1024 and not 7168, unit is
        // false and the entry is refused below.
        const bool unit = unitFields == kAllUnitFields &&
                          (entry_.unit == "week" || entry_.unit == "month") &&
                          isIsoDate(entry_.calendarFirst) && isIsoDate(entry_.calendarLast) &&
                          entry_.calendarFirst <= entry_.calendarLast;
        // Dates that passed isIsoDate can be compared as text, as year, month and day stand in
        // that order at fixed width: 2026-06-22 sorts before 2026-07-01. A period of a single day,
        // with both dates equal, is accepted.
        if ((seen_ & kAllFields) != kAllFields || !isIsoDate(entry_.first) ||
            !isIsoDate(entry_.last) || entry_.last < entry_.first || (unitFields != 0 && !unit)) {
            periodsFault = true;
            return;
        }
        entry_.read.size = taken - entry_.read.at;
        periods.push_back(std::move(entry_));
    }

    // Called when the value of a top-level key is complete. The range runs from the key's opening
    // quote to the end of the value, and memberEnd_ becomes the place from which the next key is
    // sought.
    void finishMember(std::size_t end) {
        using Kind = HistoryMember::Kind;
        const std::string_view key = frames_[0].key;
        const Kind kind = key == "schema"    ? Kind::schema
                          : key == "version" ? Kind::version
                          : key == "periods" ? Kind::periods
                                             : Kind::other;
        members.push_back({kind, {keyStart_, end - keyStart_}});
        memberEnd_ = end;
    }

    // The key that ends at end (just past its closing quote), as its text says it.
    std::string keyEndingAt(std::size_t end) const {
        // Walks back from the closing quote to the opening one. A quote after an odd number of
        // backslashes is part of the text: in "a\"b" the middle quote has one before it and is
        // passed over, and the first has none and ends the search.
        std::size_t at = end - 1;
        for (;;) {
            at = bytes_.rfind('"', at - 1);
            std::size_t backslashes = 0;
            while (bytes_[at - 1 - backslashes] == '\\') ++backslashes;
            if (backslashes % 2 == 0)
                break;
        }
        const Json name = Json::parse(bytes_.substr(at, end - at), nullptr, false);
        return name.is_string() ? name.get<std::string>() : std::string();
    }

    // Keys are told apart by their hashes, and by their texts where the hashes agree.
    bool hasKeyTwice(std::vector<std::pair<uint64_t, std::size_t>>& keys) const {
        if (keys.size() < 2)
            return false;
        // The objects of an entry have a few keys each: every pair, without a sort.
        if (keys.size() <= 16) {
            // Sixteen keys make at most 120 pairs. When no two hashes agree, no key can be
            // repeated and the sort is not needed.
            bool agree = false;
            for (std::size_t a = 1; a < keys.size() && !agree; ++a)
                for (std::size_t b = 0; b < a; ++b) agree |= keys[a].first == keys[b].first;
            if (!agree)
                return false;
        }
        // Equal hashes now lie side by side, and from and to bound one such run. Texts are fetched
        // only for runs longer than one, where a shared hash may still come from different names.
        std::sort(keys.begin(), keys.end());
        for (std::size_t from = 0; from + 1 < keys.size();) {
            std::size_t to = from + 1;
            while (to < keys.size() && keys[to].first == keys[from].first) ++to;
            if (to - from > 1) {
                std::vector<std::string> names;
                for (std::size_t at = from; at < to; ++at)
                    names.push_back(keyEndingAt(keys[at].second));
                std::sort(names.begin(), names.end());
                if (std::adjacent_find(names.begin(), names.end()) != names.end())
                    return true;
            }
            from = to;
        }
        return false;
    }

    std::string_view bytes_;
    std::vector<Frame> frames_;
    std::size_t depth_ = 0;
    HistoryPeriod entry_;
    unsigned seen_ = 0;
    std::size_t memberEnd_ = 0;  // where the last key of the top level (or its '{') ends
    std::size_t keyStart_ = 0;   // where the current key of the top level begins
};

std::optional<std::string> readDocument(HistoryReader& reader, std::string_view bytes) {
    const bool parsed =
        Json::sax_parse(CountingIterator(bytes.data(), &reader.taken),
                        CountingIterator(bytes.data() + bytes.size(), nullptr), &reader);
    // Either a handler returned false, with fault set, or the text is malformed.
    if (!parsed)
        return reader.fault ? *reader.fault : std::string("it is not JSON");
    if (reader.topFault || !reader.schemaSeen || !reader.version)
        return kNotOurs;
    if (*reader.version != kHistoryVersion)
        return formatText("it is version %.0f of the history, not %d", *reader.version,
                          kHistoryVersion);
    if (reader.periodsFault || !reader.periodsSeen)
        return kNotOurs;
    // A history CalSum wrote is in order already.
    if (!std::is_sorted(reader.periods.begin(), reader.periods.end(), byFirstDate))
        std::stable_sort(reader.periods.begin(), reader.periods.end(), byFirstDate);
    // The key and not the first date decides: "week 2026-06-22" and a plain "2026-06-22" may both
    // stand, so comparing neighbours by date would refuse too much.
    std::set<std::string> keys;
    for (const HistoryPeriod& period : reader.periods)
        if (!keys.insert(periodKey(period)).second)
            return "it has two entries for one period";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> readHistory(std::string bytes, History& history) {
    history = History();
    if (bytes.empty())
        return std::nullopt;
    HistoryReader reader(bytes);
    if (std::optional<std::string> damage = readDocument(reader, bytes))
        return damage;
    history.periods = std::move(reader.periods);
    history.members = std::move(reader.members);
    // Moved last, because the reader looks at bytes until then. The ranges in periods and members
    // are offsets, so they hold in the moved string as well.
    history.document = std::move(bytes);
    return std::nullopt;
}

std::optional<HistoryPeriod> readHistoryEntry(std::string_view entry) {
    const Json parsed = Json::parse(entry, nullptr, false);
    // A discarded parse is not an object either, so this turns away malformed text too.
    if (!parsed.is_object())
        return std::nullopt;
    // Laid out as the document lays out its entries.
    std::string text;
    // dump escapes line breaks inside strings, so a raw newline is always layout. Entries lie two
    // levels down in a document indented by 2, hence four more spaces: a line indented by 2 ends
    // up at 6.
    for (const char byte : parsed.dump(2, ' ', false, Json::error_handler_t::replace))
        text += byte == '\n' ? std::string_view("\n    ") : std::string_view(&byte, 1);
    History one;
    if (readHistory(std::string("{\"schema\": \"") + kHistorySchema + "\", \"version\": " +
                        std::to_string(kHistoryVersion) + ", \"periods\": [" + text + "]}",
                    one) ||
        one.periods.size() != 1)
        return std::nullopt;
    HistoryPeriod period = std::move(one.periods[0]);
    period.entry = std::move(text);
    // The range pointed into the temporary document built above, so it is cleared; entryText uses
    // the entry's own text from now on.
    period.read = TextRange();
    return period;
}

}  // namespace calsum
