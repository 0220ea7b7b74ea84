// One run on an arbitrary log, held in memory: the program's phases, from the input phase
// to both reports, the log read from the input bytes and the reports written to strings by
// the same reader and writer code that the program uses on files. Nothing touches the file
// system.
// The first byte picks the settings (fuzz_layout.h), set directly in the store.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/phases.h"
#include "core/numbers.h"
#include "core/store.h"
#include "fuzz_layout.h"
#include "fuzz_support.h"
#include "settings/setting_values.h"
#include "text/text_file.h"

namespace {

// What one run hands on to the next: its records, name index and report buffers, emptied
// in between. Under AddressSanitizer the 900 records and the index's room that a run would
// allocate afresh cost more than the whole rest of a typical run; the program itself
// allocates them once.
struct Spare {
    calsum::NameIndex nameIndex;
    std::vector<std::unique_ptr<calsum::UserRecord>> userTable;
    std::vector<std::unique_ptr<calsum::TransferRecord>> transferTable;
    int32_t userLimit = 0;
    int32_t transferLimit = 0;
    // The slots the run could have changed: none beyond the highest it reserved.
    int32_t highestUser = 0;
    int32_t highestTransfer = 0;
    std::string userBytes;
    std::string systemBytes;
};

Spare spare;

bool takeTables(calsum::Store& store, calsum::Console& console) {
    if (spare.userTable.empty())
        return calsum::allocateTables(store, console);
    for (int32_t slot = 0; slot <= spare.highestUser; ++slot)
        *spare.userTable[static_cast<std::size_t>(slot)] = calsum::UserRecord{};
    for (int32_t slot = 0; slot <= spare.highestTransfer; ++slot)
        *spare.transferTable[static_cast<std::size_t>(slot)] = calsum::TransferRecord{};
    store.userTable = std::move(spare.userTable);
    store.transferTable = std::move(spare.transferTable);
    store.userLimit = spare.userLimit;
    store.transferLimit = spare.transferLimit;
    calsum::makeUserRoom(store, 0);
    calsum::makeTransferRoom(store, 0);
    for (calsum::NameSlots* slots :
         {&spare.nameIndex.callerSlots, &spare.nameIndex.transferSlots}) {
        std::fill(slots->entries.begin(), slots->entries.end(), calsum::NameSlots::Entry{});
        slots->names.clear();
        slots->used = 0;
    }
    spare.nameIndex.knownDownloads.clear();
    store.nameIndex = std::move(spare.nameIndex);
    return true;
}

void keepTables(calsum::Store& store) {
    spare.userTable = std::move(store.userTable);
    spare.transferTable = std::move(store.transferTable);
    spare.userLimit = store.userLimit;
    spare.transferLimit = store.transferLimit;
    spare.nameIndex = std::move(store.nameIndex);
    spare.highestUser = store.highestUser;
    spare.highestTransfer = store.highestTransfer;
}

void applyLayout(calsum::ReportSettings& settings, const calsum::fuzz::Layout& layout) {
    if (layout.bulletinMode)
        calsum::setBulletinMode(settings, "follow.bbs");
    if (layout.graphic)
        settings.graphChars = calsum::graphicGraphChars();
    settings.keepPathNames = layout.keepPathNames;
    if (layout.userSort)
        calsum::setSortOrder(settings.userSortKey, settings.userSortDirection,
                             calsum::kHighestUserSortKey, layout.userSortKey, "D");
    if (layout.fileSort)
        calsum::setSortOrder(settings.fileSortKey, settings.fileSortDirection,
                             calsum::kHighestFileSortKey, "2", "A");
    if (!layout.netmail.empty())
        settings.hoursPerDay = calsum::availableHours(layout.netmail);
    if (!layout.calls.empty())
        settings.callsPerHour = calsum::toSingle(calsum::decimalValue(layout.calls));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    calsum::fuzz::pinClock();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    calsum::Store store;
    calsum::Console console = calsum::memoryConsole();
    if (!takeTables(store, console))
        return 0;
    calsum::ReportSettings& settings = store.settings;
    settings.logFileName = "fuzz.log";
    settings.outputs[calsum::OutputKind::userReport].name = "user.rpt";
    settings.outputs[calsum::OutputKind::systemReport].name = "system.rpt";
    applyLayout(settings, calsum::fuzz::layoutOf(data[0]));

    calsum::TextReader log;
    calsum::openMemoryReader(log, {reinterpret_cast<const char*>(data) + 1, size - 1});
    spare.userBytes.clear();
    spare.systemBytes.clear();
    calsum::TextWriter userReport, systemReport, notWritten;
    calsum::openMemoryWriter(userReport, spare.userBytes);
    calsum::openMemoryWriter(systemReport, spare.systemBytes);
    calsum::RunStreams streams{log, {}, nullptr};
    for (calsum::TextWriter*& out : streams.outputs.items) out = &notWritten;
    streams.outputs[calsum::OutputKind::userReport] = &userReport;
    streams.outputs[calsum::OutputKind::systemReport] = &systemReport;
    calsum::runPhases(store, console, streams, [](calsum::OutputKind) { return calsum::RunEnd{}; });
    keepTables(store);
    return 0;
}
