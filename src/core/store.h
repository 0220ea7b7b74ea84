#pragma once
// The statistics store: all the state of one run. Created by main, passed by reference.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "core/name_index.h"
#include "core/outputs.h"
#include "platform/console.h"

namespace calsum {

constexpr int32_t kUserSlots = 401;
constexpr int32_t kTransferSlots = 501;
constexpr int32_t kDownloadListSize = 200;
// The limits at which the input phase stops: the default ones, and the most that
// --max-callers and --max-files raise them to.
constexpr int32_t kDefaultUserLimit = kUserSlots - 2;
constexpr int32_t kDefaultTransferLimit = kTransferSlots - 2;
constexpr int32_t kMostTableLimit = 32000;
constexpr int32_t kCallerNamed = -1;    // a transfer record's callerName is as it stands
constexpr int32_t kCallerUnnamed = -2;  // its caller had no name yet: callerName is empty

struct UserRecord {
    std::string name;
    int32_t minutesThisReport = 0;
    int32_t callsThisReport = 0;
    int32_t callsToDate = 0;
    int32_t downloadCount = 0;
    int32_t uploadCount = 0;
    int32_t netCharges = 0;
    int32_t customWelcomes = 0;
    std::array<int32_t, kDownloadListSize> downloadList{};
};

struct TransferRecord {
    int32_t transferCount = 0;
    std::string fileName;
    char kind = '\0';  // 'D', 'U', or 0 in a slot that never held a file
    int32_t telinkCount = 0;
    int32_t zmodemCount = 0;
    int32_t xmodemCount = 0;
    int32_t ymodemCount = 0;
    int32_t sealinkCount = 0;
    int32_t otherCount = 0;
    std::string callerName;
    // While the log is read, the slot of the caller whose name callerName takes when the
    // input phase ends (a caller's name, once given, stays while the log is read): a copy
    // per transfer would cost more than the rest of the line.
    int32_t callerSlot = kCallerNamed;
};

// The part of the log a run reads: all of it, its last days, a calendar week or month.
enum class PeriodUnit { wholeLog, days, week, month };

struct PeriodChoice {
    PeriodUnit unit = PeriodUnit::wholeLog;
    int32_t days = 0;  // with days: 1 to 366
    // With week or month: a day of the one chosen; none: the last complete one before the
    // run's date.
    std::optional<CivilDate> within;
};

// The dated call lines of the period read: those whose day and month words are a date.
struct LogDating {
    CalendarDay first;       // of the first dated call line; month 0 when there is none
    CalendarDay last;        // of the last one
    int32_t monthTurns = 0;  // times the month went back from one dated call line to the next
    int32_t firstYear = 0;   // the first one's year when a search of the whole log found it;
                             // 0: the years come from the run's clock
};

struct RunTotals {
    std::string firstDate;
    std::string lastDate;
    std::string dayMarker;
    int32_t dayCount = 0;
    LogDating dating;
    // The calendar week or month read (--week, --month); wholeLog for any other period.
    PeriodUnit calendarUnit = PeriodUnit::wholeLog;
    CivilDate calendarFirst;
    CivilDate calendarLast;
    int32_t totalCalls = 0;
    int32_t newCalls = 0;
    int32_t totalMinutes = 0;
    int32_t totalNetCharges = 0;
    int32_t downloads = 0;
    int32_t uploads = 0;
    int32_t sealinkTransfers = 0;
    int32_t telinkTransfers = 0;
    int32_t xmodemTransfers = 0;
    int32_t ymodemTransfers = 0;
    int32_t zmodemTransfers = 0;
    int32_t externalTransfers = 0;
};

struct HourlyUsage {
    std::array<int32_t, 24> minutesPerHour{};
};

struct GraphChars {
    char vertical = ':';
    char cornerLeft = '+';
    char cornerRight = '+';
    char horizontal = '-';
    char barHigh = '*';
    char barMid = '*';
    char barLow = '+';
};

// The box-drawing and shade characters of code page 437.
GraphChars graphicGraphChars();

struct ReportSettings {
    std::string configFileName = "CALSUM.CFG";
    bool configNamed = false;
    std::string configFileRead;  // the name it was read under (perhaps a case-blind match);
                                 // empty when none was read
    int32_t commandLineOnly = -1;
    std::string logFileName;          // "opus.log" once the settings are read, unless named
    PerOutput<OutputChoice> outputs;  // the reports, the trends, the JSON, the page, the history
    PeriodChoice period;              // the part of the log the run reads
    // A keyword's period it cannot take, or a second kind of period: that option's error,
    // unless a switch chooses the period.
    std::optional<PeriodUnit> periodError;
    bool periodBySwitch = false;            // a switch chose the period: another kind is a mistake
    bool noHistory = false;                 // --no-history: no history, whatever names one
    int32_t userLimit = kDefaultUserLimit;  // --max-callers, "maxcallers"
    int32_t transferLimit = kDefaultTransferLimit;  // --max-files, "maxfiles"
    bool userLimitInvalid = false;  // a keyword without a value it takes, as for days
    bool transferLimitInvalid = false;
    std::string reportTitle;
    bool bulletinMode = false;
    std::string followOnFile;
    int32_t linesPerPage = 52;
    float callsPerHour = 50.0f;
    float hoursPerDay = 23.0f;
    bool keepPathNames = false;
    GraphChars graphChars;
    int32_t userSortKey = 1;
    int32_t userSortDirection = 1;
    int32_t fileSortKey = 1;
    int32_t fileSortDirection = 1;
};

// Lookup aids of the line interpreters: the names they stored, so that a log line finds
// its caller or file without scanning every slot. Matching rules stay with the interpreters.
struct NameIndex {
    NameSlots callerSlots;
    NameSlots transferSlots;
    ChunkKeys fileKeys;  // file-name keys by the last 16 bytes of their paths
    // By entry of fileKeys: the record a download of its name merged with, -1 before. A
    // record keeps its name and every later candidate lies above it, so it stands for the
    // rest of the log.
    std::vector<int32_t> knownDownloads;
};

// Whether the run writes the output.
inline bool outputWanted(const ReportSettings& settings, OutputKind kind) {
    const OutputChoice& choice = settings.outputs[kind];
    return outputRow(kind).use == OutputUse::report ? !choice.off : !choice.name.empty();
}

// Whether the run writes an output of this use.
inline bool anyOutputWanted(const ReportSettings& settings, OutputUse use) {
    for (const OutputRow& row : kOutputs) {
        if (row.use == use && outputWanted(settings, row.kind))
            return true;
    }
    return false;
}

// An output beside the reports (a JSON file, a web page, a history) is asked for: a
// report then counts as asked for only when a keyword or a switch names it.
inline bool exportsStatistics(const ReportSettings& settings) {
    return anyOutputWanted(settings, OutputUse::extra);
}

struct Store {
    // A slot refers to a separately allocated record; sorting exchanges the references.
    std::vector<std::unique_ptr<UserRecord>> userTable;
    std::vector<std::unique_ptr<TransferRecord>> transferTable;
    int32_t userLimit = 0;
    int32_t transferLimit = 0;
    int32_t userRoom = 0;  // the limits, or less where the tables must grow first
    int32_t transferRoom = 0;

    int32_t currentUser = 0;
    int32_t highestUser = 0;
    bool userMatched = false;
    int32_t currentTransfer = 0;
    int32_t highestTransfer = 0;
    bool transferMatched = false;
    bool skipTransfers = false;

    RunTotals totals;
    HourlyUsage hourly;
    ReportSettings settings;
    std::string logLine;  // an input line put together by the reader, or set by hand
    NameIndex nameIndex;
};

inline UserRecord& userAt(Store& store, int32_t slot) {
    return *store.userTable[static_cast<std::size_t>(slot)];
}
inline TransferRecord& transferAt(Store& store, int32_t slot) {
    return *store.transferTable[static_cast<std::size_t>(slot)];
}

// Allocates both tables as large as the default limits need; on failure shows the texts
// and returns false (exit status 9).
bool allocateTables(Store& store, Console& console);
// Raised limits: a table grows as the log fills it, so memory follows the log, not the
// limit. A slot taken has a record, and so has the one after it, which the reports read
// when the input stops there. The interpreters compare a slot with the room (the limit, or
// less while the table is smaller) and call these only when it is reached: true when the
// slot is below the limit, the table grown. When no more can be allocated, the limit is
// lowered to what the table holds and the input phase stops as at a full table.
bool makeUserRoom(Store& store, int32_t slot);
bool makeTransferRoom(Store& store, int32_t slot);
// The reset the run driver makes before the input phase.
void resetForInput(Store& store);

}  // namespace calsum
