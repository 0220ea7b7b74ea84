#pragma once
#include <string>
#include <vector>

#include "core/run_end.h"
#include "core/store.h"

namespace calsum {

// Reads store.settings.configFileName; may end the run with status 7.
RunEnd readConfigFile(Store& store, Console& console);
// A line of the configuration file that a run takes other than its writer meant.
struct ConfigFault {
    int line;             // the file line the piece begins on, from 1
    std::string text;     // as read, without its line end, control bytes as '?'
    const char* problem;  // "not a keyword", "no value", ...
};
// Every line that is no keyword (comments and empty lines aside), lacks its value or has
// one that is no number it takes, or ends in a blank or tab. None when it cannot be read.
std::vector<ConfigFault> configFaults(const std::string& fileName);
// The texts of a configuration file that names no report; status 7.
int noReportNamed(Console& console);

}  // namespace calsum
