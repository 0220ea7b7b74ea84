#include "log/transfer_line.h"

#include <charconv>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "core/numbers.h"
#include "log/dos_path.h"
#include "log/log_words.h"
#include "platform/ascii.h"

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
};
constexpr ProtocolCounters kOtherProtocol{'\0', &TransferRecord::otherCount,
                                          &RunTotals::externalTransfers};

const ProtocolCounters& protocolOf(char letter) {
    for (const ProtocolCounters& protocol : kProtocols)
        if (protocol.letter == letter)
            return protocol;
    return kOtherProtocol;
}

// Downloads merge with the lowest earlier record of the name, uploads only with an
// upload from slot 1 on. Slot 0 is never indexed: it only ever holds the empty name.
int32_t findEarlierRecord(Store& store, int32_t candidate, std::string_view fileName,
                          bool download) {
    if (download && transferAt(store, 0).fileName == fileName)
        return 0;
    return findName(store.nameIndex.transferSlots, fileName, [&](int32_t slot) {
        return slot >= 1 && slot < candidate && (download || transferAt(store, slot).kind == 'U');
    });
}

void creditCaller(Store& store, bool download) {
    UserRecord& user = userAt(store, store.currentUser);
    if (!download) {
        addSaturated(store.totals.uploads, 1);
        addSaturated(user.uploadCount, 1);
        return;
    }
    addSaturated(store.totals.downloads, 1);
    addSaturated(user.downloadCount, 1);
    const int32_t count = user.downloadCount;
    if (count >= 1 && count <= kDownloadListSize) {
        user.downloadList[static_cast<std::size_t>(count - 1)] = store.currentTransfer;
    } else {
        // Once past the list, every download says so: keep this cheaper than printf.
        constexpr std::string_view kBefore = "Users downloads past user ";
        constexpr std::string_view kAfter = " will not be reported.\n";
        char text[kBefore.size() + 16 + kAfter.size()];
        std::memcpy(text, kBefore.data(), kBefore.size());
        char* end = std::to_chars(text + kBefore.size(), std::end(text), count).ptr;
        std::memcpy(end, kAfter.data(), kAfter.size());
        end += kAfter.size();
        standardOutputWrite(store.console, std::string_view(text, static_cast<std::size_t>(end - text)));
    }
}

using DosNameBuffer = char[kBaseNameChars + kExtensionChars];

// The name as the file tables keep it, lower case. A DOS file name is put together in
// dosName, so that a line naming a known file (most do) writes nothing to a record; a kept
// path is lowered in the candidate's fileName.
std::string_view tableName(std::string& fileName, DosNameBuffer& dosName, std::string_view path,
                           bool keepPathNames) {
    if (keepPathNames) {
        fileName.assign(path);
        lowerCase(fileName);
        return fileName;
    }
    const DosFileName name = dosFileName(path);
    std::size_t size = 0;
    for (char c : name.base) dosName[size++] = lowerAscii(c);
    for (char c : name.extension) dosName[size++] = lowerAscii(c);
    return std::string_view(dosName, size);
}

}  // namespace

int32_t interpretTransferLine(Store& store, std::string_view line) {
    if (line.size() <= kPrefixLength)
        return 1;
    const int32_t candidate =
        store.transferMatched ? store.highestTransfer : store.currentTransfer + 1;
    store.currentTransfer = candidate;
    if (candidate >= store.transferLimit) {
        store.currentTransfer = store.transferLimit;
        store.highestTransfer = store.transferLimit;
        standardOutputPrint(store.console,
                            "Not able to continue processing file transfers past %d.\n",
                            store.transferLimit);
        standardOutputPrint(store.console, "Last line was:\n%s\n", std::string(line).c_str());
        return -1;
    }
    store.highestTransfer = candidate;

    std::string_view tokens = messageOf(line);
    // Only a line end goes: the last line of a log may lack one and keeps its name whole.
    if (tokens.back() == '\n')
        tokens.remove_suffix(1);
    const std::string_view direction = cutLineWord(tokens, kDirectionEnd, line);
    const std::string_view protocol = cutLineWord(tokens, kTokenEnd, line);
    const std::string_view path = cutLineWord(tokens, kTokenEnd, line);
    const bool download = direction == "DL";
    if ((!download && direction != "UL") || protocol.empty() || path.empty())
        return 1;

    std::string& fileName = transferAt(store, candidate).fileName;
    DosNameBuffer dosName;
    const bool keepPathNames = store.settings.keepPathNames;
    const std::string_view name = tableName(fileName, dosName, path, keepPathNames);
    const int32_t earlier = findEarlierRecord(store, candidate, name, download);
    store.transferMatched = earlier >= 0;
    if (store.transferMatched) {
        fileName.clear();
        store.currentTransfer = earlier;
    } else {
        if (!keepPathNames)
            fileName.assign(name);
        addName(store.nameIndex.transferSlots, fileName, candidate);
    }

    TransferRecord& record = transferAt(store, store.currentTransfer);
    addSaturated(record.transferCount, 1);
    record.kind = download ? 'D' : 'U';
    record.callerName = userAt(store, store.currentUser).name;
    const ProtocolCounters& counters = protocolOf(protocol.front());
    addSaturated(record.*counters.fileCounter, 1);
    addSaturated(store.totals.*counters.runCounter, 1);
    creditCaller(store, download);
    return 1;
}

}  // namespace calsum
