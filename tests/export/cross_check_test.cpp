// Every number and name of the JSON against the two reports of the same run.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "export/export_runs.h"
#include "text/cp437.h"

namespace calsum {
namespace {

using Json = nlohmann::ordered_json;
using Lines = std::vector<std::string>;

// A newline at the end of the text gives no further empty line, and an empty text gives no lines.
// The lines carry no '\r', since runInProcess takes those out of both reports, so the checks can
// compare whole lines.
Lines linesOf(const std::string& text) {
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Only spaces are taken off, and a text of nothing but spaces gives an empty string.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? ""
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A count as a report row shows it: a lone zero is a dash.
int64_t countOf(const std::string& field) {
    // Only a lone dash is zero: "-12" goes to stoll and keeps its sign, which net charges need. An
    // empty field makes stoll throw.
    return field == "-" ? 0 : std::stoll(field);
}

// Rounds as the reports print, so that a JSON value of full precision can be compared as text. A
// null makes get throw, so an average that may be null is tested first.
std::string twoPlaces(const Json& value) {
    return formatText("%.2f", value.get<double>());
}

// The match holds iterators into text, so the string passed in must outlive it; the pattern may be
// a temporary. Without a match the failure is recorded and the test goes on with empty groups;
// std::stoi on such a group then throws, which ends the test.
std::smatch find(const std::string& text, const std::string& pattern) {
    std::smatch match;
    EXPECT_TRUE(std::regex_search(text, match, std::regex(pattern))) << pattern;
    return match;
}

// The first line that starts with start; a final "\x01" asks for the whole line.
std::size_t indexOf(const Lines& lines, std::string start, std::size_t from = 0) {
    const bool whole = !start.empty() && start.back() == '\x01';
    // start is a copy, so the marker can be cut off before the comparison.
    if (whole)
        start.pop_back();
    for (std::size_t i = from; i < lines.size(); ++i)
        if (whole ? lines[i] == start : lines[i].rfind(start, 0) == 0)
            return i;
    ADD_FAILURE() << "no line starts with " << start;
    // The size serves as an end position: a loop that runs up to it still stops after the last
    // line.
    return lines.size();
}

// "Jun 5 88  09:03:07" from either report's "Produced on" line, and from the JSON.
std::string producedOf(const std::string& report) {
    // Month and day are padded to two digits, so that 6/05/88 at 09:03:07 gives "06-05-88
    // 09:03:07", the form the JSON overload builds.
    const std::smatch m = find(report, R"(Produced on  (\d+)/(\d+)/(\d\d)  at  (\d\d:\d\d:\d\d))");
    return formatText("%02d-%02d-%s %s", std::stoi(m[1]), std::stoi(m[2]), m[3].str().c_str(),
                      m[4].str().c_str());
}

// Cuts fixed positions out of an ISO time: in "1988-06-05T09:03:07" and its offset, the pairs at
// 5, 8 and 2 give "06", "05" and "88", and the eight characters from 11 give the time. The century
// and the offset are not compared.
std::string producedOf(const Json& json) {
    const std::string time = json["produced"].get<std::string>();
    return time.substr(5, 2) + "-" + time.substr(8, 2) + "-" + time.substr(2, 2) + " " +
           time.substr(11, 8);
}

// The keys stand in the order the JSON has them: ordered_json keeps an object as a sequence, so
// two objects with the same members in another order are unequal. A null caller and count mark a
// list without a heading.
Json block(Json caller, Json downloadCount) {
    return {{"caller", std::move(caller)},
            {"downloadCount", std::move(downloadCount)},
            {"files", Json::array()}};
}

// The downloads section as a reader sees it: headings with their underline, file lines,
// and the empty line that ends a caller's list; page breaks taken out.
Json downloadsSection(const Lines& lines) {
    const std::string title = "                     Downloaded Files by User";
    const std::regex heading("(.*) downloaded (\\d+) files");
    Json blocks = Json::array();
    // True while file lines belong to the last block. An empty line ends that, and a file line
    // that then comes without a heading starts a block of its own.
    bool open = false;
    // Skips the title and the line below it. One more empty line after that does no harm, as it
    // only sets open to false again.
    std::size_t i = indexOf(lines, title) + 2;
    while (i < lines.size()) {
        const std::string& line = lines[i];
        std::smatch m;
        if (line.find('\f') != std::string::npos) {
            // A page break repeats the title, followed by two empty lines.
            while (i < lines.size() && lines[i] != title) ++i;
            // The two empty lines must be passed over here, since the branch for empty lines would
            // close the block. open stays as it was, so a list that runs over a page break goes on
            // in the same block.
            i += 3;
            continue;
        }
        // A heading counts only with its underline, one dash longer than the line: "Ann Brook
        // downloaded 3 files" has 28 characters and needs 29 dashes. The length is taken before
        // the conversion from code page 437, while a letter is still one byte; in UTF-8 an
        // accented letter would add another.
        if (std::regex_match(line, m, heading) && i + 1 < lines.size() &&
            lines[i + 1] == std::string(line.size() + 1, '-')) {
            blocks.push_back(block(cp437ToUtf8(m[1].str()), std::stoi(m[2])));
            open = true;
            i += 2;
            continue;
        }
        if (line.empty()) {
            open = false;
        } else {
            // A wrong indent is reported, yet the line is still taken as a file, so it also shows
            // in the comparison of the whole section.
            EXPECT_EQ(line.substr(0, 3), "   ") << line;
            if (!open)
                blocks.push_back(block(nullptr, nullptr));
            open = true;
            blocks.back()["files"].push_back(cp437ToUtf8(trimmed(line)));
        }
        ++i;
    }
    return blocks;
}

// The JSON's downloads as the report shows them: blocks without a heading run together.
Json downloadsOf(const Json& json) {
    Json blocks = Json::array();
    for (const Json& listed : json["downloads"]) {
        // Two neighbouring blocks without a caller, one with file A and one with B and C, become
        // one with A, B and C. Blocks with a caller are kept as they are. The test for empty must
        // come before back().
        if (listed["caller"].is_null() && !blocks.empty() && blocks.back()["caller"].is_null()) {
            for (const Json& file : listed["files"]) blocks.back()["files"].push_back(file);
            continue;
        }
        blocks.push_back(listed);
    }
    return blocks;
}

void checkAgainstUserReport(const Json& json, const WeekFigures& figures,
                            const std::string& report) {
    const Lines lines = linesOf(report);
    // The title stands on the fifth line, and a null title has to match a blank line there. at()
    // throws on a shorter report.
    EXPECT_EQ(json["title"].is_null() ? "" : json["title"].get<std::string>(),
              cp437ToUtf8(trimmed(lines.at(4))));
    const std::smatch period = find(report, R"(for the period (.*) through (.*)\.\n)");
    EXPECT_EQ(json["period"]["first"], period[1].str());
    EXPECT_EQ(json["period"]["last"], period[2].str());
    EXPECT_EQ(producedOf(json), producedOf(report));

    // The caller table, page breaks and repeated headings in between.
    const std::regex row(R"((.*\S) +(\d+|-) +(\d+|-) +(\d+|-) +(\d+\.\d\d|-) +(\d+|-) +(\d+|-) +)"
                         R"((\d+|-) +(-?\d+|-) )");
    // The whole-line mark matters: the 79-dash rule where the loop starts also begins with 76
    // dashes and would be taken for the table's end.
    const std::size_t tableEnd = indexOf(lines, std::string(76, '-') + "\x01");
    std::size_t caller = 0;
    // Lines that are no caller rows fail the pattern and are skipped. The name group ends in a
    // non-space, which leaves out the column's padding.
    for (std::size_t i = indexOf(lines, std::string(79, '-')); i < tableEnd; ++i) {
        std::smatch m;
        if (!std::regex_match(lines[i], m, row))
            continue;
        // Leaves this function before the index runs past the array, because operator[] on a const
        // array does not check its range. crossCheck still goes on to the system report.
        ASSERT_LT(caller, json["callers"].size()) << lines[i];
        // Rows and JSON callers advance in step, so their sort order is compared as well.
        const Json& c = json["callers"][caller++];
        SCOPED_TRACE(lines[i]);
        EXPECT_EQ(c["name"], cp437ToUtf8(m[1].str()));
        EXPECT_EQ(c["minutes"], countOf(m[2]));
        EXPECT_EQ(c["calls"], countOf(m[3]));
        EXPECT_EQ(c["callsToDate"], countOf(m[4]));
        // A dash in the average column stands for null, not for zero as in the count columns.
        EXPECT_EQ(c["averageMinutes"].is_null() ? "-" : twoPlaces(c["averageMinutes"]), m[5].str());
        EXPECT_EQ(c["downloads"], countOf(m[6]));
        EXPECT_EQ(c["uploads"], countOf(m[7]));
        EXPECT_EQ(c["customWelcomes"], countOf(m[8]));
        EXPECT_EQ(c["netCharges"], countOf(m[9]));
    }
    // Catches callers that are in the JSON but not in the table, and also a row that the pattern
    // did not recognise.
    EXPECT_EQ(caller, json["callers"].size());

    const Json& totals = json["totals"];
    const std::smatch t =
        find(report, R"(Totals: +(\d+) +(\d+) +--- +(\d+\.\d\d) +(\d+) +(\d+) +--- +(-?\d+)\n)");
    EXPECT_EQ(totals["minutes"], std::stoi(t[1]));
    EXPECT_EQ(totals["calls"], std::stoi(t[2]));
    // The Totals line's average is a figure of its own (in double precision); the JSON
    // holds the statistics block's, which the system report shows.
    EXPECT_EQ(formatText("%.2f", figures.totalsAverageMinutes), t[3].str());
    EXPECT_EQ(totals["downloads"], std::stoi(t[4]));
    EXPECT_EQ(totals["uploads"], std::stoi(t[5]));
    EXPECT_EQ(totals["netCharges"], std::stoi(t[6]));
    EXPECT_EQ(totals["incompleteLogons"],
              std::stoi(find(report, R"(\(Incomplete logons: +(\d+)\))")[1]));

    // Uploads by users: "%-30s   %-25s", between its column heading and the downloads.
    const std::string columns = "Filename                         User Name";
    // The caller group is lazy, so the padding at the end stays outside it. A file name of the
    // full 30 characters still leaves three spaces before the caller.
    const std::regex upload(R"((\S+) {3,}(\S.*?) *)");
    std::vector<Json> uploads;
    for (std::size_t i = indexOf(lines, columns);
         i < indexOf(lines, "                     Downloaded Files by User"); ++i) {
        std::smatch m;
        // The column heading would match the pattern too, as file "Filename" and caller "User
        // Name", so it is left out wherever it is repeated.
        if (lines[i] != columns && std::regex_match(lines[i], m, upload))
            uploads.push_back(
                {{"file", cp437ToUtf8(m[1].str())}, {"caller", cp437ToUtf8(m[2].str())}});
    }
    EXPECT_EQ(Json(uploads), json["uploads"]);

    const Json downloads = downloadsSection(lines);
    EXPECT_EQ(downloads, downloadsOf(json));
    for (const Json& c : json["callers"]) {
        // A caller without a block in the section must have an empty list in the JSON, not a null
        // one.
        Json files = Json::array();
        for (const Json& listed : downloads)
            if (listed["caller"] == c["name"])
                files = listed["files"];
        EXPECT_EQ(files, c["downloadedFiles"]) << c["name"];
    }
}

// Cells of a graph row: one per hour, three characters each, after the row's label.
std::vector<bool> filledCells(const std::string& row, std::size_t labelWidth) {
    // Looks at the middle one of the three characters: with a label of 5, hour 0 is at index 6 and
    // hour 23 at index 75. at() throws on a shorter row, so the report has to keep its trailing
    // spaces.
    std::vector<bool> cells;
    for (std::size_t hour = 0; hour < 24; ++hour)
        cells.push_back(row.at(labelWidth + 3 * hour + 1) != ' ');
    return cells;
}

void checkHours(const Json& json, const WeekFigures& figures, const Lines& lines) {
    const Json& hours = json["hours"];
    ASSERT_EQ(hours.size(), 24u);
    EXPECT_EQ(json["totals"]["hourCapacity"], figures.hours.capacity);
    // Twenty rows, from 100 down to 5. value is unsigned, and the loop ends because steps of 5
    // land exactly on 0.
    for (std::size_t i = indexOf(lines, " %") + 1, value = 100; value > 0; ++i, value -= 5) {
        ASSERT_EQ(std::stoul(lines[i].substr(0, 3)), value);
        const std::vector<bool> cells = filledCells(lines[i], 5);
        for (std::size_t hour = 0; hour < 24; ++hour) {
            const float percent = figures.hours.percent[hour];
            // The unrounded figure decides: 42.5 fills the rows 5 to 40, and 99.996 leaves the row
            // of 100 blank although it prints as 100.00. An hour above 100 fills every row.
            EXPECT_EQ(cells[hour], percent >= static_cast<float>(value)) << hour << " at " << value;
            EXPECT_EQ(twoPlaces(hours[hour]["percent"]),
                      formatText("%.2f", static_cast<double>(percent)));
            EXPECT_EQ(hours[hour]["minutes"], figures.hours.minutes[hour]);
        }
    }
    const int busiest = json["totals"]["busiestHour"].get<int>();
    // busiestHour is used as an index into hours, so the entry found there has to carry the same
    // hour.
    EXPECT_EQ(hours[busiest]["hour"], busiest);
    std::size_t row = indexOf(lines, "Minutes") + 1;
    // With 120 minutes in the busiest hour the top label must be 135, so that hour's bar ends
    // below the top row.
    EXPECT_EQ(std::stoi(lines[row]), hours[busiest]["minutes"].get<int>() + 15);
    // The labels are read from the rows, down to the axis. The step between them is not checked,
    // only that each cell agrees with its own label.
    for (; lines[row].find(" +---") == std::string::npos; ++row) {
        const int value = std::stoi(lines[row]);
        const std::vector<bool> cells = filledCells(lines[row], 6);
        for (std::size_t hour = 0; hour < 24; ++hour)
            EXPECT_EQ(cells[hour], hours[hour]["minutes"].get<int>() >= value)
                << hour << " at " << value;
    }
}

// Lines that are no file rows are skipped. "F001.ARC  3  -  -  1  -  2  - " gives 3 transfers, 1
// by xmodem and 2 by zmodem, the others 0. The keys must keep the JSON's order, as in block.
Json fileRows(const Lines& lines, std::size_t from, std::size_t to, const char* direction) {
    const std::regex row(
        R"((\S+) +(\d+|-) +(\d+|-) +(\d+|-) +(\d+|-) +(\d+|-) +(\d+|-) +(\d+|-) )");
    Json rows = Json::array();
    for (std::size_t i = from; i < to; ++i) {
        std::smatch m;
        if (std::regex_match(lines[i], m, row))
            rows.push_back({{"name", cp437ToUtf8(m[1].str())},
                            {"direction", direction},
                            {"transfers", countOf(m[2])},
                            {"protocols",
                             {{"sealink", countOf(m[3])},
                              {"telink", countOf(m[4])},
                              {"xmodem", countOf(m[5])},
                              {"ymodem", countOf(m[6])},
                              {"zmodem", countOf(m[7])},
                              {"other", countOf(m[8])}}}});
    }
    return rows;
}

void checkAgainstSystemReport(const Json& json, const WeekFigures& figures,
                              const std::string& report) {
    const Lines lines = linesOf(report);
    const std::smatch period =
        find(report, R"(Report for the days (.*) through (.*) for a total of +(\d+) days\.)");
    EXPECT_EQ(json["period"]["first"], period[1].str());
    EXPECT_EQ(json["period"]["last"], period[2].str());
    EXPECT_EQ(json["period"]["days"], std::stoi(period[3]));
    EXPECT_EQ(producedOf(json), producedOf(report));
    checkHours(json, figures, lines);

    const Json& totals = json["totals"];
    const Json& settings = json["settings"];
    const std::string hoursPerDay =
        find(report, R"(available for (\d+\.\d) hours per day)")[1].str();
    const std::string callsPerHour =
        find(report, R"(with a total of (\d+\.\d) calls possible per hour)")[1].str();
    // The JSON holds each of these two figures under totals and under settings, and both have to
    // agree with the report to one decimal.
    EXPECT_EQ(formatText("%.1f", totals["hoursAvailablePerDay"].get<double>()), hoursPerDay);
    EXPECT_EQ(formatText("%.1f", settings["hoursPerDay"].get<double>()), hoursPerDay);
    EXPECT_EQ(formatText("%.1f", totals["callsPossiblePerHour"].get<double>()), callsPerHour);
    EXPECT_EQ(formatText("%.1f", settings["callsPerHour"].get<double>()), callsPerHour);
    const std::smatch calls =
        find(report, R"(Total number of calls: +(\d+) +Total minutes BBS was in use: +(\d+) Min)");
    EXPECT_EQ(totals["calls"], std::stoi(calls[1]));
    EXPECT_EQ(totals["minutes"], std::stoi(calls[2]));
    EXPECT_EQ(twoPlaces(totals["averageCallMinutes"]),
              find(report, R"(Average call duration +: +(\d+\.\d\d) Min)")[1].str());
    EXPECT_EQ(twoPlaces(totals["utilisationPercent"]),
              find(report, R"(Utilization of the BBS +: +(\d+\.\d\d) %)")[1].str());
    const std::smatch downloads = find(report, R"(Downloads: +(\d+) +(\d+\.\d\d))");
    EXPECT_EQ(totals["downloads"], std::stoi(downloads[1]));
    EXPECT_EQ(twoPlaces(totals["downloadsPerDay"]), downloads[2].str());
    const std::smatch uploads = find(report, R"(Uploads  : +(\d+) +(\d+\.\d\d))");
    EXPECT_EQ(totals["uploads"], std::stoi(uploads[1]));
    EXPECT_EQ(twoPlaces(totals["uploadsPerDay"]), uploads[2].str());
    EXPECT_EQ(totals["newCalls"], std::stoi(find(report, R"(Number of new calls: (\d+) \n)")[1]));
    // Only the two digits before "00" are taken: "1900" gives 19.
    EXPECT_EQ(totals["busiestHour"],
              std::stoi(find(report, R"(Busiest hour was   : (\d\d)00)")[1]));

    const std::size_t downloadTable =
        indexOf(lines, "                         File Download Report");
    const std::size_t uploadTable = indexOf(lines, "                             Uploaded Files");
    const std::size_t methods = indexOf(lines, "                     Transfer methods total");
    // Both tables share one row layout, so the titles around them decide the direction. The JSON
    // has to list all downloads before the uploads, each in the order of its table.
    Json rows = fileRows(lines, downloadTable, uploadTable, "download");
    for (const Json& row : fileRows(lines, uploadTable, methods, "upload")) rows.push_back(row);
    // A copy, because the report has no column for lastCaller, while checkLastCallers still needs
    // it in the JSON.
    Json files = json["files"];
    for (Json& file : files) file.erase("lastCaller");
    EXPECT_EQ(rows, files);

    const Json& protocols = json["protocols"];
    // The last method is "external" here but "other" in a file's protocols.
    const std::pair<const char*, const char*> methodLines[] = {
        {"sealink", "SEAlink  "}, {"telink", "Telink   "}, {"xmodem", "Xmodem   "},
        {"ymodem", "Ymodem   "},  {"zmodem", "Zmodem   "}, {"external", "External "}};
    for (const auto& [key, label] : methodLines)
        EXPECT_EQ(protocols[key],
                  std::stoi(find(report, std::string(label) + R"(download/upload: +(\d+))")[1]))
            << key;
}

// Not in the system report: the caller of each file's latest transfer. An upload's is the
// uploads section's; a download's is someone whose downloads list the file.
void checkLastCallers(const Json& json) {
    // Multisets ignore the order but keep repeats: a file and caller listed twice under uploads
    // need two upload rows under files.
    std::multiset<std::string> uploads, uploadFiles;
    for (const Json& upload : json["uploads"])
        uploads.insert(upload["file"].get<std::string>() + " " +
                       upload["caller"].get<std::string>());
    for (const Json& file : json["files"]) {
        if (file["direction"] == "upload") {
            uploadFiles.insert(file["name"].get<std::string>() + " " +
                               file["lastCaller"].get<std::string>());
            continue;
        }
        bool listed = false;
        for (const Json& block : json["downloads"]) {
            // A block without a caller has null, while a file's lastCaller is then an empty
            // string, so the null is turned into that before the two are compared.
            const Json caller = block["caller"].is_null() ? Json("") : block["caller"];
            if (caller == file["lastCaller"] &&
                std::count(block["files"].begin(), block["files"].end(), file["name"]) > 0)
                listed = true;
        }
        EXPECT_TRUE(listed) << file["name"] << " last downloaded by " << file["lastCaller"];
    }
    EXPECT_EQ(uploads, uploadFiles);
}

void crossCheck(const test::ExportRun& run) {
    const Json& json = run.json;
    checkAgainstUserReport(json, run.figures, run.userReport);
    checkAgainstSystemReport(json, run.figures, run.systemReport);
    checkLastCallers(json);
    const ReportSettings& settings = run.store->settings;
    EXPECT_EQ(json["log"], settings.logFileName);
    EXPECT_EQ(json["settings"]["bulletinMode"], settings.bulletinMode);
    EXPECT_EQ(json["settings"]["keepPathNames"], settings.keepPathNames);
    // The flag has to agree with the console in both directions: without the message the JSON must
    // say false.
    EXPECT_EQ(json["stoppedEarly"],
              run.console.standardOutputText.find("Program ended early") != std::string::npos);
}

TEST(CrossCheck, ExampleJsonAgreesWithItsReports) {
    const test::ExportRun run = test::exampleRun();
    crossCheck(run);
    // The sort comes from the example's CALSUM.CFG, which exampleRun reads, so a change of the
    // sort there has to be made here too.
    EXPECT_EQ(run.json["settings"]["userSort"],
              Json({{"key", "name"}, {"direction", "ascending"}}));
}

TEST(CrossCheck, GeneratedMonthJsonAgreesWithItsReports) {
    const test::ExportRun run = test::monthRun();
    crossCheck(run);
    // These are the names for what monthRun sets: userSortKey 6 and fileSortKey 2, both with
    // direction -1.
    EXPECT_EQ(run.json["settings"]["userSort"],
              Json({{"key", "downloads"}, {"direction", "descending"}}));
    EXPECT_EQ(run.json["settings"]["fileSort"],
              Json({{"key", "transferCount"}, {"direction", "descending"}}));
    // What the month is made to show: the carry, an hour over capacity, page breaks in
    // every list, and downloads without a caller heading.
    EXPECT_GT(run.json["totals"]["utilisationPercent"].get<double>(), 100);
    EXPECT_NE(run.userReport.find("(User Report -- page 2)"), std::string::npos);
    EXPECT_GT(std::count(run.systemReport.begin(), run.systemReport.end(), '\f'), 6);
    // generatedMonth begins its log with a download ahead of the first "calling" line, so there is
    // no caller to list it under.
    EXPECT_TRUE(run.json["downloads"][0]["caller"].is_null());
}

}  // namespace
}  // namespace calsum
