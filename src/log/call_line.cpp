#include "log/call_line.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "core/calendar.h"
#include "core/name_index.h"
#include "core/numbers.h"
#include "log/log_words.h"
#include "log/substrings.h"

namespace calsum {
namespace {

constexpr auto kFieldStart = SeparatorSet<'='>{};
constexpr auto kCallsEnd = SeparatorSet<','>{};
constexpr auto kLengthEnd = SeparatorSet<' '>{};
constexpr std::size_t kShortTimeChars = 7;  // a one-digit hour, as in 9:05:17
constexpr int32_t kHoursPerDay = 24;

bool sameBytes(const char* a, const char* b, std::size_t count) {
    return std::memcmp(a, b, count) == 0;
}

// date is day, one blank and month; the board's prefix holds them as one text.
bool isDate(const std::string& date, std::string_view day, std::string_view month) {
    const std::size_t size = day.size() + 1 + month.size();
    if (date.size() != size)
        return false;
    return sameBytes(date.data(), day.data(), day.size()) && date[day.size()] == ' ' &&
           sameBytes(date.data() + day.size() + 1, month.data(), month.size());
}

// A new year begins where the month of the dated call lines goes back.
void recordDating(LogDating& dating, std::string_view day, std::string_view month) {
    const std::optional<CalendarDay> date = calendarDay(day, month);
    if (!date)
        return;  // such a line belongs to the day before it
    if (dating.first.month == 0)
        dating.first = *date;
    else if (date->month < dating.last.month)
        addSaturated(dating.monthTurns, 1);
    dating.last = *date;
}

void recordDate(RunTotals& totals, std::string_view day, std::string_view month,
                bool firstCallLine) {
    if (firstCallLine) {
        recordDating(totals.dating, day, month);
        totals.firstDate.assign(day).append(" ");
        // The marker lacks the month, so the next call line always counts a day.
        totals.dayMarker = totals.firstDate;
        totals.firstDate.append(month);
        return;
    }
    // Most call lines repeat the date. Any later call line leaves the marker at the last
    // date, so an unchanged date counts no day.
    if (isDate(totals.lastDate, day, month))
        return;
    totals.lastDate.assign(day).append(" ").append(month);
    recordDating(totals.dating, day, month);  // only a date change can turn the year
    if (totals.dayMarker != totals.lastDate) {
        addSaturated(totals.dayCount, 1);
        totals.dayMarker = totals.lastDate;
    }
}

// Most call lines repeat the last date where the board writes it, "+ 22 Jun ": then the cut
// would find that date and change nothing, and the prefix need not be cut at all. The line
// starts with its '+', so no blank comes before the blank after it.
bool repeatsBoardDate(std::string_view line, const std::string& lastDate) {
    constexpr std::size_t kDateStart = 2, kDateChars = 6;
    assert(line.size() > kDateStart + kDateChars);
    return lastDate.size() == kDateChars && lastDate[2] == ' ' && line[1] == ' ' &&
           line[kDateStart + kDateChars] == ' ' &&
           sameBytes(line.data() + kDateStart, lastDate.data(), kDateChars);
}

[[gnu::noinline]] void findJoinedCaller(Store& store, UserRecord& user, std::string_view firstName,
                                        std::string_view lastName) {
    user.name.assign(firstName).append(" ").append(lastName);
    findCaller(store, user.name);
}

[[gnu::always_inline]] inline int32_t logOn(Store& store, bool firstCallLine,
                                            std::string_view firstName, std::string_view lastName) {
    store.skipTransfers = false;
    if (store.userMatched)
        store.currentUser = store.highestUser;  // the slot the previous merge released
    else if (!firstCallLine)
        ++store.currentUser;
    if (store.currentUser >= store.userRoom && !makeUserRoom(store, store.currentUser)) {
        store.currentUser = store.userLimit;
        store.highestUser = store.userLimit;
        return -1;
    }
    store.highestUser = store.currentUser;
    store.userMatched = false;
    UserRecord& user = userAt(store, store.currentUser);
    addSaturated(store.totals.totalCalls, 1);
    user.callsThisReport = 0;
    // The board writes one blank between the names: then the name is a view of the line.
    const char* lastStart = firstName.data() + firstName.size() + 1;
    if (lastName.data() == lastStart && lastStart[-1] == ' ')
        findCaller(store,
                   std::string_view(firstName.data(), firstName.size() + 1 + lastName.size()));
    else
        findJoinedCaller(store, user, firstName, lastName);
    return 1;
}

// The call ends at the line's time; minutes before the hour go to the hour before.
[[gnu::always_inline]] inline void spreadOverHours(HourlyUsage& hourly, int32_t hour,
                                                   int32_t minute, int32_t length) {
    if (hour < 0 || hour >= kHoursPerDay)
        return;  // a malformed time has no hour to credit
    auto& minutes = hourly.minutesPerHour;
    const auto at = static_cast<std::size_t>(hour);
    // Whether a call began in the hour before depends on each call: both counters are
    // added to, one of them perhaps nothing, so that no branch has to guess.
    const bool spills = length > minute && hour > 0;
    const int64_t before = spills ? int64_t{length} - minute : 0;
    addSaturated(minutes[spills ? at - 1 : at], before);
    addSaturated(minutes[at], spills ? minute : length);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

struct HourAndMinute {
    int32_t hour;
    int32_t minute;
};

// The hour and the minute of the time word: the two characters from its start and from its
// fourth, the one-digit hour padded with a blank first.
HourAndMinute hourAndMinute(std::string_view time) {
    char padded[kShortTimeChars + 1] = {' '};
    if (time.size() == kShortTimeChars) {
        std::memcpy(padded + 1, time.data(), kShortTimeChars);
        time = std::string_view(padded, sizeof padded);
    }
    return {integerValue(leftOf(time, 2)), integerValue(midOf(time, 4, 1))};
}

[[gnu::noinline]] HourAndMinute cutClock(std::string_view line) {
    return hourAndMinute(prefixWords(line).time);
}

// With the date where the board writes it, columns 0 to 8 hold blanks only at 1, 4 and 8 (the
// date repeated has none of its own), so a time laid out as the board writes it, "20:45:02 "
// or " 9:05:17 " from column 9, is the word the cut takes there: it is read in place, the
// eight columns from the tenth checked as one word.
bool boardClock(std::string_view line, HourAndMinute& clock) {
    // Column 10 on: a digit, ':', two digits, ':', two digits, the blank after the time.
    constexpr uint64_t kMask = 0xFFF0F0FFF0F0FFF0, kPattern = 0x2030303A30303A30;
    // Plus six carries a digit's high nibble past 3 only above '9'.
    constexpr uint64_t kPastNine = 0x0006060006060006, kDigitNibbles = 0x00F0F000F0F000F0;
    constexpr uint64_t kDigitsHigh = 0x0030300030300030;
    const char* columns = line.data();  // the line is longer than the prefix
    assert(line.size() >= 18);          // the word of columns 10 to 17 lies in it
    const uint64_t word = littleWord(columns + 10);
    if ((((word & kMask) ^ kPattern) | (((word + kPastNine) & kDigitNibbles) ^ kDigitsHigh)) != 0)
        return false;
    const char tens = columns[9];
    if (tens != ' ' && !isDigit(tens))
        return false;
    const auto digit = [&word](int at) { return static_cast<int32_t>(word >> (8 * at) & 0x0F); };
    clock.hour = (tens == ' ' ? 0 : (tens - '0') * 10) + digit(0);
    clock.minute = digit(2) * 10 + digit(3);
    return true;
}

struct OffLineFields {
    int32_t callsToDate;
    int32_t length;
};

// The board writes " Calls=41, Len=16, Today=16" after "off-line.": both numbers are taken
// at their places, as the cuts would take them, when the fields stand just so.
[[gnu::always_inline]] inline bool boardFields(std::string_view rest, OffLineFields& fields) {
    constexpr std::string_view kCalls = " Calls=", kLength = ", Len=";
    if (!rest.starts_with(kCalls))
        return false;
    std::size_t at = kCalls.size();
    fields.callsToDate = shortNumber(rest, at);
    if (at == kCalls.size() || rest.substr(at, kLength.size()) != kLength)
        return false;
    at += kLength.size();
    const std::size_t lengthStart = at;
    fields.length = shortNumber(rest, at);
    return at > lengthStart && (at == rest.size() || !isDigit(rest[at]));
}

// The two numbers as the cuts find them: each after an "=", the first ending at a comma,
// the second at a blank.
[[gnu::noinline]] OffLineFields cutFields(std::string_view rest, std::string_view line) {
    OffLineFields fields;
    cutLineWord(rest, kFieldStart, line);
    fields.callsToDate = integerValue(cutLineWord(rest, kCallsEnd, line));
    cutLineWord(rest, kFieldStart, line);
    fields.length = integerValue(cutLineWord(rest, kLengthEnd, line));
    return fields;
}

[[gnu::always_inline]] inline void logOff(Store& store, std::string_view line, bool boardDate,
                                          std::string_view rest) {
    store.skipTransfers = true;
    HourAndMinute clock;
    if (!boardDate || !boardClock(line, clock))
        clock = cutClock(line);
    const auto [hour, minute] = clock;

    RunTotals& totals = store.totals;
    UserRecord& user = userAt(store, store.currentUser);
    OffLineFields fields;
    if (!boardFields(rest, fields))
        fields = cutFields(rest, line);
    const int32_t callsToDate = fields.callsToDate;
    if (callsToDate == 1)
        addSaturated(totals.newCalls, 1);
    user.callsToDate = callsToDate;
    addSaturated(user.callsThisReport, 1);
    const int32_t length = fields.length;
    addSaturated(user.minutesThisReport, length);
    addSaturated(totals.totalMinutes, length);
    spreadOverHours(store.hourly, hour, minute, length);
}

// The message's kind is told by its words, the first word first. The common lines' path is
// inlined whole (always_inline), so that nothing on it is a call, and the seldom paths are
// kept out of it (noinline), so that it saves few registers and needs no stack guard.
[[gnu::always_inline]] inline int32_t interpretMessage(Store& store, std::string_view line,
                                                       bool firstCallLine, bool boardDate,
                                                       const MessageWords& words) {
    const auto& [word1, word2, word3, rest] = words;
    if (word1 == "Custom") {
        addSaturated(userAt(store, store.currentUser).customWelcomes, 1);
    } else if (word1 == "Matrix") {
        const int32_t charge = integerValue(word3);
        addSaturated(userAt(store, store.currentUser).netCharges, charge);
        addSaturated(store.totals.totalNetCharges, charge);
    } else if (word1 == "Begin") {
        store.skipTransfers = true;
    } else if (word3 == "calling") {
        return logOn(store, firstCallLine, word1, word2);
    } else if (word3 == "off-line") {
        logOff(store, line, boardDate, rest);
    }
    return 1;
}

// A message the window does not take, and a date that is not the last one where the board
// writes it.
[[gnu::noinline]] int32_t interpretCutMessage(Store& store, std::string_view line,
                                              bool firstCallLine, bool boardDate) {
    return interpretMessage(store, line, firstCallLine, boardDate,
                            cutMessageWords(messageOf(line), line));
}

[[gnu::noinline]] void recordLineDate(RunTotals& totals, std::string_view line,
                                      bool firstCallLine) {
    const PrefixWords prefix = prefixWords(line);
    recordDate(totals, prefix.day, prefix.month, firstCallLine);
}

}  // namespace

int32_t interpretCallLine(Store& store, std::string_view line, bool firstCallLine) {
    store.skipTransfers = false;
    if (line.size() <= kPrefixLength)
        return 1;
    const bool boardDate = !firstCallLine && repeatsBoardDate(line, store.totals.lastDate);
    if (!boardDate)
        recordLineDate(store.totals, line, firstCallLine);
    MessageWords words;
    if (!boardMessageWords(messageOf(line), line, words))
        return interpretCutMessage(store, line, firstCallLine, boardDate);
    return interpretMessage(store, line, firstCallLine, boardDate, words);
}

void findCaller(Store& store, std::string_view name) {
    UserRecord& tentative = userAt(store, store.highestUser);
    // Names in use are all different, so the index holds the one slot that can match.
    NameSlots& index = store.nameIndex.callerSlots;
    const int32_t known =
        findName(index, name, [&store](int32_t slot) { return slot < store.highestUser; });
    if (known >= 0) {
        tentative.name.clear();
        store.currentUser = known;
        store.userMatched = true;
        return;
    }
    if (name.data() != tentative.name.data())
        tentative.name.assign(name);
    addName(index, tentative.name, store.highestUser);
}

}  // namespace calsum
