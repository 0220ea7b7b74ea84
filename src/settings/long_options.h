#pragma once
// Long options ("--help", "--quiet", ...). Some act before anything else wherever they
// stand; the others are switches the command-line parser meets in switch position.
#include <cstddef>
#include <string>
#include <vector>

#include "core/run_end.h"
#include "core/store.h"

namespace calsum {

enum class EarlyAction { none, help, version };

// What the arguments ask for before the configuration file and the switches are read.
struct LongOptionScan {
    EarlyAction early = EarlyAction::none;  // the first of --help and --version
    bool quiet = false;
};

LongOptionScan scanLongOptions(const std::vector<std::string>& arguments);
// --help: the usage text on standard output; status 0.
int showLongHelp(Store& store);
// --version: "calsum <version>\n" on standard output; status 0.
int showVersion(Store& store);
bool isLongOption(const std::string& argument);
// The long option at position, in switch position: applied, and stepped over with what
// it takes. An unknown one, or one without its value, ends the run with status 5.
RunEnd applyLongOption(Store& store, const std::vector<std::string>& arguments,
                       std::size_t& position);

}  // namespace calsum
