#include "log/transfer_line.h"

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/numbers.h"
#include "log/dos_path.h"
#include "log/log_words.h"
#include "text/ascii.h"

namespace calsum {
namespace {

constexpr auto kDirectionEnd = SeparatorSet<'-'>{};
constexpr auto kTokenEnd = SeparatorSet<' '>{};

struct ProtocolCounters {
    char letter;
    int32_t TransferRecord::*fileCounter;
    int32_t RunTotals::*runCounter;
};

constexpr ProtocolCounters kProtocols[] = {
    {'S', &TransferRecord::sealinkCount, &RunTotals::sealinkTransfers},
    {'T', &TransferRecord::telinkCount, &RunTotals::telinkTransfers},
    {'X', &TransferRecord::xmodemCount, &RunTotals::xmodemTransfers},
    {'Y', &TransferRecord::ymodemCount, &RunTotals::ymodemTransfers},
    {'Z', &TransferRecord::zmodemCount, &RunTotals::zmodemTransfers},
    {'\0', &TransferRecord::otherCount, &RunTotals::externalTransfers},  // any other letter
};
constexpr std::size_t kOtherProtocol = std::size(kProtocols) - 1;

const ProtocolCounters& protocolOf(char letter) {
    for (std::size_t at = 0; at < kOtherProtocol; ++at)
        if (kProtocols[at].letter == letter)
            return kProtocols[at];
    return kProtocols[kOtherProtocol];
}

// 1, or the caller's download count for a download past the caller's list.
int32_t creditCaller(Store& store, UserRecord& user, bool download) {
    if (!download) {
        addSaturated(store.totals.uploads, 1);
        addSaturated(user.uploadCount, 1);
        return 1;
    }
    addSaturated(store.totals.downloads, 1);
    addSaturated(user.downloadCount, 1);
    const int32_t count = user.downloadCount;  // grows from 0: at least 1 here
    if (count > kDownloadListSize)
        return count;
    user.downloadList[static_cast<std::size_t>(count - 1)] = store.currentTransfer;
    return 1;
}

// A file name as the file tables keep it, lower case, with its key. A DOS file name is put
// together in registers, so that a line naming a known file (most do) writes nothing to a
// record; a kept path is lowered in the candidate's fileName.
struct TableName {
    NameKey key;
    char dosName[kKeyedBytes];
    std::string_view name;
    std::size_t knownEntry = kNotKept;  // the key's entry in the known keys
};

void findTableName(TableName& table, ChunkKeys& keys, std::string& fileName, std::string_view path,
                   std::string_view line, bool keepPathNames) {
    if (keepPathNames) {
        fileName.assign(path);
        lowerCase(fileName);
        table.name = fileName;
        table.key = nameKey(fileName);
        return;
    }
    const KnownKey known = loweredFileNameKey(keys, path, line);
    table.key = known.key;
    table.knownEntry = known.entry;
    storeLittleWord(table.dosName, table.key.head);
    storeLittleWord(table.dosName + 8, table.key.tail);
    table.name = std::string_view(table.dosName, table.key.length);
}

// Downloads merge with the lowest earlier record of the name, uploads only with an
// upload from slot 1 on. Slot 0 is never indexed: it only ever holds the empty name.
int32_t findIndexedRecord(Store& store, int32_t candidate, const TableName& table, bool download) {
    return findName(store.nameIndex.transferSlots, table.key, table.name, [&](int32_t slot) {
        return slot >= 1 && slot < candidate && (download || transferAt(store, slot).kind == 'U');
    });
}

int32_t findEarlierRecord(Store& store, int32_t candidate, const TableName& table, bool download) {
    if (download && transferAt(store, 0).fileName == table.name)
        return 0;
    if (!download || table.knownEntry == kNotKept)
        return findIndexedRecord(store, candidate, table, download);
    std::vector<int32_t>& known = store.nameIndex.knownDownloads;
    if (known.size() <= table.knownEntry)
        known.resize(store.nameIndex.fileKeys.entries.size(), -1);
    int32_t& slot = known[table.knownEntry];
    if (slot < 0)
        slot = findIndexedRecord(store, candidate, table, download);
    return slot;
}

// The board writes "DL-Z path": two letters, '-', the protocol letter and a blank stand
// at fixed places, where the cut would find them.
void cutDirectionAndProtocol(std::string_view& tokens, std::string_view& direction,
                             std::string_view& protocol, std::string_view line) {
    if (tokens.size() >= 5 && tokens[0] != '-' && tokens[1] != '-' && tokens[2] == '-' &&
        tokens[3] != ' ' && tokens[4] == ' ') {
        direction = tokens.substr(0, 2);
        protocol = tokens.substr(3, 1);
        tokens.remove_prefix(5);
        return;
    }
    direction = cutLineWord(tokens, kDirectionEnd, line);
    protocol = cutLineWord(tokens, kTokenEnd, line);
}

}  // namespace

int32_t interpretTransferLine(Store& store, std::string_view line) {
    if (line.size() <= kPrefixLength)
        return 1;
    const int32_t candidate =
        store.transferMatched ? store.highestTransfer : store.currentTransfer + 1;
    store.currentTransfer = candidate;
    if (candidate >= store.transferRoom && !makeTransferRoom(store, candidate)) {
        store.currentTransfer = store.transferLimit;
        store.highestTransfer = store.transferLimit;
        return -1;
    }
    store.highestTransfer = candidate;

    std::string_view tokens = messageOf(line);
    // Only a line end goes: the last line of a log may lack one and keeps its name whole.
    if (tokens.back() == '\n')
        tokens.remove_suffix(1);
    std::string_view direction, protocol;
    cutDirectionAndProtocol(tokens, direction, protocol, line);
    const std::string_view path = cutLineWord(tokens, kTokenEnd, line);
    const bool download = direction == "DL";
    if ((!download && direction != "UL") || protocol.empty() || path.empty())
        return 1;

    std::string& fileName = transferAt(store, candidate).fileName;
    const bool keepPathNames = store.settings.keepPathNames;
    TableName table;
    findTableName(table, store.nameIndex.fileKeys, fileName, path, line, keepPathNames);
    const int32_t earlier = findEarlierRecord(store, candidate, table, download);
    store.transferMatched = earlier >= 0;
    if (store.transferMatched) {
        fileName.clear();
        store.currentTransfer = earlier;
    } else {
        if (!keepPathNames)
            fileName.assign(table.name);
        addName(store.nameIndex.transferSlots, fileName, candidate);
    }

    TransferRecord& record = transferAt(store, store.currentTransfer);
    addSaturated(record.transferCount, 1);
    record.kind = download ? 'D' : 'U';
    UserRecord& caller = userAt(store, store.currentUser);
    // Transfers before the first logon are the unnamed slot 0's, which a logon names later.
    record.callerSlot = caller.name.empty() ? kCallerUnnamed : store.currentUser;
    const ProtocolCounters& counters = protocolOf(protocol.front());
    addSaturated(record.*counters.fileCounter, 1);
    addSaturated(store.totals.*counters.runCounter, 1);
    return creditCaller(store, caller, download);
}

void nameTransferCallers(Store& store) {
    for (const std::unique_ptr<TransferRecord>& file : store.transferTable) {
        TransferRecord& record = *file;
        if (record.callerSlot >= 0)
            record.callerName = userAt(store, record.callerSlot).name;
        else if (record.callerSlot == kCallerUnnamed)
            record.callerName.clear();
        record.callerSlot = kCallerNamed;
    }
}

}  // namespace calsum
