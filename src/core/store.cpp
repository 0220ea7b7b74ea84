#include "core/store.h"

#include <new>

namespace calsum {

GraphChars graphicGraphChars() {
    GraphChars chars;
    chars.vertical = static_cast<char>(0xB3);
    chars.cornerLeft = static_cast<char>(0xC0);
    chars.cornerRight = static_cast<char>(0xD9);
    chars.horizontal = static_cast<char>(0xC4);
    chars.barHigh = static_cast<char>(0xB2);
    chars.barMid = static_cast<char>(0xB1);
    chars.barLow = static_cast<char>(0xB0);
    return chars;
}

namespace {

template <typename Record>
bool allocateRecord(Console& console, std::vector<std::unique_ptr<Record>>& table, int32_t slots,
                    int32_t slot, const char* failure) {
    if (table.size() < static_cast<std::size_t>(slots))
        table.resize(static_cast<std::size_t>(slots));
    auto& record = table[static_cast<std::size_t>(slot)];
    record.reset(new (std::nothrow) Record());
    if (record == nullptr) {
        standardOutputPrint(console, failure, slot);
        return false;
    }
    return true;
}

bool allocateUserRecord(Store& store, Console& console, int32_t slot) {
    return allocateRecord(console, store.userTable, kUserSlots, slot,
                          "Error allocating more memory at user # %d");
}

bool allocateTransferRecord(Store& store, Console& console, int32_t slot) {
    return allocateRecord(console, store.transferTable, kTransferSlots, slot,
                          "Error allocating more files memory # %d\n");
}

}  // namespace

bool allocateTables(Store& store, Console& console) {
    for (int32_t slot = 0; slot < kUserSlots; ++slot) {
        if (!allocateUserRecord(store, console, slot)) {
            beginErrorText(console);
            setColour(console, PcColour::lightRed);
            consoleWrite(console, "Unable to allocate minumum memory requirements\n");
            return false;
        }
    }
    for (int32_t slot = 0; slot < kTransferSlots; ++slot) {
        if (!allocateTransferRecord(store, console, slot)) {
            beginErrorText(console);
            setColour(console, PcColour::lightRed);
            consoleWrite(console, "Unable to allocate minumum memory requirements in filedata\n");
            return false;
        }
    }
    store.nameIndex = NameIndex{};
    store.userLimit = kUserSlots - 2;
    store.transferLimit = kTransferSlots - 2;
    return true;
}

void resetForInput(Store& store) {
    store.userMatched = false;
    RunTotals& totals = store.totals;
    totals.totalCalls = 0;
    totals.newCalls = 0;
    totals.totalMinutes = 0;
    totals.downloads = 0;
    totals.totalNetCharges = 0;
    totals.dayCount = 0;
    totals.dating = LogDating{};
    totals.sealinkTransfers = 0;
    totals.telinkTransfers = 0;
    totals.xmodemTransfers = 0;
    totals.ymodemTransfers = 0;
    totals.zmodemTransfers = 0;
    totals.externalTransfers = 0;
    totals.uploads = 0;
    store.hourly = HourlyUsage{};
    totals.firstDate.clear();
    totals.lastDate.clear();
}

}  // namespace calsum
