/*
 * Sets up and grows the two record tables of a run and clears its counters. allocateTables makes
 * the smallest tables and must succeed before a slot is used; makeUserRoom and makeTransferRoom
 * then share one template that enlarges a table and refreshes its room. The room stays below the
 * table's size, so a slot under it and the one after both have records.
 */
#include "core/store.h"

#include <algorithm>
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

// Grows table to size records, each allocated on its own; on failure the table keeps the
// records made so far and the failing slot is returned, else -1.
template <typename Record>
int32_t growTable(std::vector<std::unique_ptr<Record>>& table, std::size_t size) {
    // Starts at the old size, so records already there are untouched; size must not be smaller, or
    // resize would drop some.
    std::size_t slot = table.size();
    table.resize(size);
    for (; slot < size; ++slot) {
        // The nothrow form gives null instead of throwing; cutting the table at that slot leaves
        // no empty pointer in it.
        table[slot].reset(new (std::nothrow) Record());
        if (table[slot] == nullptr) {
            table.resize(slot);
            return static_cast<int32_t>(slot);
        }
    }
    return -1;
}

// Doubling, so that a log filling the table a slot at a time grows it a few times only; never
// past the limit and the two slots after it. What cannot be allocated lowers the limit.
template <typename Record>
bool makeRoom(std::vector<std::unique_ptr<Record>>& table, int32_t& limit, int32_t& room,
              int32_t slot) {
    const std::size_t wanted = static_cast<std::size_t>(slot) + 2;
    const std::size_t most = static_cast<std::size_t>(limit) + 2;
    // With a limit of 1000 and 401 records, slot 400 wants 402: the table doubles to 802 and the
    // room becomes 801. Slot 801 then grows it to 1002, not 1604, and the room is 1000.
    if (slot < limit && wanted > table.size() &&
        growTable(table, std::min(std::max(wanted, 2 * table.size()), most)) >= 0)
        limit = std::max(0, static_cast<int32_t>(table.size()) - 2);
    // Had that first growth stopped at 600 records, the limit would now be 598 and slot 400 would
    // still fit.
    room = std::min(limit, static_cast<int32_t>(table.size()) - 1);
    return slot < room;
}

bool allocateMinimum(Console& console, Store& store) {
    // Slot 0 can fail too, so success is the negative value.
    if (const int32_t slot = growTable(store.userTable, kUserSlots); slot >= 0) {
        standardOutputPrint(console, "Error allocating more memory at user # %d", slot);
        beginErrorText(console);
        setColour(console, PcColour::lightRed);
        consoleWrite(console, "Unable to allocate minumum memory requirements\n");
        return false;
    }
    if (const int32_t slot = growTable(store.transferTable, kTransferSlots); slot >= 0) {
        standardOutputPrint(console, "Error allocating more files memory # %d\n", slot);
        beginErrorText(console);
        setColour(console, PcColour::lightRed);
        consoleWrite(console, "Unable to allocate minumum memory requirements in filedata\n");
        return false;
    }
    return true;
}

}  // namespace

bool allocateTables(Store& store, Console& console) {
    store.userTable.clear();
    store.transferTable.clear();
    if (!allocateMinimum(console, store))
        return false;
    // The old index holds slots of the records just dropped.
    store.nameIndex = NameIndex{};
    store.userLimit = store.userRoom = kDefaultUserLimit;
    store.transferLimit = store.transferRoom = kDefaultTransferLimit;
    return true;
}

bool makeUserRoom(Store& store, int32_t slot) {
    return makeRoom(store.userTable, store.userLimit, store.userRoom, slot);
}

bool makeTransferRoom(Store& store, int32_t slot) {
    return makeRoom(store.transferTable, store.transferLimit, store.transferRoom, slot);
}

void resetForInput(Store& store) {
    // The tables, their name index and the settings stay as they are.
    store.userMatched = false;
    RunTotals& totals = store.totals;
    totals.totalCalls = 0;
    totals.newCalls = 0;
    totals.totalMinutes = 0;
    totals.downloads = 0;
    totals.totalNetCharges = 0;
    totals.dayCount = 0;
    totals.dating = LogDating{};
    totals.calendarUnit = PeriodUnit::wholeLog;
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
