#pragma once
// The files a run writes, described once: the settings, the configuration keywords, the
// switches and long options, the same-file checks, the streams and the writing loop are
// all made from this table. Adding an output is a row here and a writer in the run.
#include <array>
#include <cstddef>
#include <string>

namespace calsum {

// In the order of the table's rows.
enum class OutputKind : std::size_t { userReport, systemReport, trends, json, webPage, history };

// How an output is asked for.
enum class OutputUse {
    report,  // written unless turned off ("nul"); its name needed otherwise
    extra,   // written only when named; naming one leaves out a report nothing names
};

struct OutputRow {
    OutputKind kind;
    const char* what;        // its name in the texts: "The specified <what> cannot be opened."
    const char* keyword;     // the configuration keyword that names it
    char switchLetter;       // the switch that names it ("-U"), or '\0'
    const char* longOption;  // the long option that names it ("--json"), or nullptr
    const char* usage;       // the long option's correct usage, or nullptr
    bool dosLineEnds;        // a DOS text file, or a file for other programs (LF)
    OutputUse use;
};

// The rows in their order: the order outputs are checked against each other, opened,
// written and put in place.
inline constexpr std::array kOutputs = {
    OutputRow{OutputKind::userReport, "user report", "user", 'U', nullptr, nullptr, true,
              OutputUse::report},
    OutputRow{OutputKind::systemReport, "system report", "system", 'S', nullptr, nullptr, true,
              OutputUse::report},
    OutputRow{OutputKind::trends, "trends bulletin", "trends", '\0', "--trends", "--trends <file>",
              true, OutputUse::extra},
    OutputRow{OutputKind::json, "JSON file", "json", '\0', "--json", "--json <file>", false,
              OutputUse::extra},
    OutputRow{OutputKind::webPage, "HTML file", "html", '\0', "--html", "--html <file>", false,
              OutputUse::extra},
    OutputRow{OutputKind::history, "history file", "history", '\0', "--history", "--history <file>",
              false, OutputUse::extra},
};
inline constexpr std::size_t kOutputCount = kOutputs.size();

constexpr bool rowsInKindOrder() {
    for (std::size_t i = 0; i < kOutputCount; ++i) {
        if (static_cast<std::size_t>(kOutputs[i].kind) != i)
            return false;
    }
    return true;
}
static_assert(rowsInKindOrder(), "each row stands at its kind's place");

constexpr const OutputRow& outputRow(OutputKind kind) {
    return kOutputs[static_cast<std::size_t>(kind)];
}

// What the settings say of one output.
struct OutputChoice {
    std::string name;  // empty: not named
    bool off = false;  // a report turned off ("nul")
};

// Something per output, indexed by its kind.
template <typename T>
struct PerOutput {
    std::array<T, kOutputCount> items{};
    T& operator[](OutputKind kind) { return items[static_cast<std::size_t>(kind)]; }
    const T& operator[](OutputKind kind) const { return items[static_cast<std::size_t>(kind)]; }
};

}  // namespace calsum
