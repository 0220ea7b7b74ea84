/*
 * Writes the statistics model as one JSON document. Small helpers each turn one part of the model
 * into a JSON array or object, and writeStatisticsJson puts them together, dumps the whole and
 * sends it to the writer. Texts from the log go through text and those of the operator through
 * givenText, while rounded figures go through printed. The document is built completely in memory
 * before the first byte is written.
 */
#include "export/statistics_json.h"

#include "export/json_figures.h"

namespace calsum {
namespace {

using namespace json_out;

Json userSortKeyWord(int32_t key) {
    static const char* const kWords[] = {"name",           "minutes",   "calls",  "callsToDate",
                                         "averageMinutes", "downloads", "uploads"};
    // Keys count from 1 while the table counts from 0, so key 2 gives "minutes". The upper bound
    // has to follow the number of words; a key outside it is written as null.
    if (key < 1 || key > 7)
        return nullptr;
    return kWords[key - 1];
}

Json sortOrder(Json key, int32_t direction) {
    // Only 1 means ascending; every other value is written as descending.
    return {{"key", std::move(key)}, {"direction", direction == 1 ? "ascending" : "descending"}};
}

Json settingsOf(const ReportSettings& settings) {
    // The two settings are rounded to two places here, but to one in the totals: 23.75 hours a day
    // appears as 23.75 in the settings and as 23.8 in the totals.
    return {
        {"hoursPerDay", printed(static_cast<double>(settings.hoursPerDay), 2)},
        {"callsPerHour", printed(static_cast<double>(settings.callsPerHour), 2)},
        {"bulletinMode", settings.bulletinMode},
        {"keepPathNames", settings.keepPathNames},
        {"userSort", sortOrder(userSortKeyWord(settings.userSortKey), settings.userSortDirection)},
        {"fileSort", sortOrder(settings.fileSortKey == 1 ? "fileName" : "transferCount",
                               settings.fileSortDirection)}};
}

Json hoursOf(const HourlyFigures& hours) {
    Json list = Json::array();
    // The index itself is the hour written, counted from 0. percent is read with the same index,
    // so it needs at least as many elements as minutes.
    for (std::size_t hour = 0; hour < hours.minutes.size(); ++hour)
        list.push_back({{"hour", hour},
                        {"minutes", hours.minutes[hour]},
                        {"percent", printed(static_cast<double>(hours.percent[hour]), 2)}});
    return list;
}

Json namesOf(const std::vector<std::string>& names) {
    // Starting from an array makes an empty list come out as [], where a plain Json would come out
    // as null.
    Json list = Json::array();
    for (const std::string& name : names) list.push_back(text(name));
    return list;
}

Json callersOf(const std::vector<CallerFigures>& callers) {
    Json list = Json::array();
    // The rows keep the order of the model, which is already sorted. averageMinutes is null for a
    // caller without calls in this report, since the model leaves it empty then.
    for (const CallerFigures& caller : callers)
        list.push_back({{"name", text(caller.name)},
                        {"minutes", caller.minutes},
                        {"calls", caller.calls},
                        {"callsToDate", caller.callsToDate},
                        {"averageMinutes", printed(caller.averageMinutes, 2)},
                        {"downloads", caller.downloads},
                        {"uploads", caller.uploads},
                        {"customWelcomes", caller.customWelcomes},
                        {"netCharges", caller.netCharges},
                        {"downloadedFiles", namesOf(caller.downloadedFiles)}});
    return list;
}

Json uploadsOf(const std::vector<UploadFigures>& uploads) {
    Json list = Json::array();
    for (const UploadFigures& upload : uploads)
        list.push_back({{"file", text(upload.file)}, {"caller", text(upload.caller)}});
    return list;
}

Json downloadsOf(const std::vector<DownloadBlock>& downloads) {
    Json list = Json::array();
    // A block without a caller still lists its files; its caller and count are both null, which
    // tells it apart from a caller with a count of zero.
    for (const DownloadBlock& block : downloads)
        list.push_back({{"caller", block.caller ? text(*block.caller) : Json()},
                        {"downloadCount", block.caller ? Json(block.downloadCount) : Json()},
                        {"files", namesOf(block.files)}});
    return list;
}

// Appends to the list it is given, so one array can take both directions, and direction is what
// tells the rows apart. A name found in both tables gives two rows.
void addFiles(Json& list, const std::vector<FileFigures>& files, const char* direction) {
    for (const FileFigures& file : files) {
        // The sixth count is keyed "other" in these rows, but "external" in the object
        // protocolsJson makes for the whole run.
        const ProtocolCounts& p = file.protocols;
        list.push_back({{"name", text(file.name)},
                        {"direction", direction},
                        {"transfers", file.transfers},
                        {"protocols",
                         {{"sealink", p.sealink},
                          {"telink", p.telink},
                          {"xmodem", p.xmodem},
                          {"ymodem", p.ymodem},
                          {"zmodem", p.zmodem},
                          {"other", p.other}}},
                        {"lastCaller", text(file.lastCaller)}});
    }
}

}  // namespace

void writeStatisticsJson(const StatisticsModel& model, TextWriter& out) {
    // Downloads go in before uploads, and each group keeps its sorted order from the model.
    Json files = Json::array();
    addFiles(files, model.downloadedFiles, "download");
    addFiles(files, model.uploadedFiles, "upload");
    // Json keeps members in the order they are added, so this list is also the layout of the file.
    // An empty title or date is written as null, so its key is there in every document.
    const Json document = {{"schema", "calsum-statistics/1"},
                           {"generator", {{"name", "calsum"}, {"version", CALSUM_VERSION}}},
                           {"produced", rfc3339Time(model.produced)},
                           {"title", model.title.empty() ? Json() : givenText(model.title)},
                           {"log", givenText(model.logName)},
                           {"period",
                            {{"first", textOrNull(model.firstDate)},
                             {"last", textOrNull(model.lastDate)},
                             {"days", model.days}}},
                           {"settings", settingsOf(model.settings)},
                           {"stoppedEarly", model.stoppedEarly},
                           {"totals", totalsJson(model)},
                           {"hours", hoursOf(model.hours)},
                           {"protocols", protocolsJson(model.protocolTotals)},
                           {"callers", callersOf(model.callers)},
                           {"uploads", uploadsOf(model.uploads)},
                           {"downloads", downloadsOf(model.downloads)},
                           {"files", std::move(files)}};
    // The texts are UTF-8 already; replacing keeps a bad byte from ending the run.
    writeText(out, document.dump(2, ' ', false, Json::error_handler_t::replace));
    // dump ends at the closing brace, so the last line break is added by hand.
    writeText(out, "\n");
}

}  // namespace calsum
