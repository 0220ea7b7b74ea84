#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/run_end.h"
#include "core/store.h"

namespace calsum {

// arguments[0] is the program name and never examined. May end the run with status 5.
RunEnd parseCommandLine(Store& store, Console& console, std::vector<std::string>& arguments);
// Shows the error screen of the code (the screen of an unknown letter names the argument);
// returns status 5.
int commandLineError(Store& store, Console& console, char code, std::string_view argument = {});
// A long option written with one dash ("-html"), where it is no value of "-B": its position.
std::optional<std::size_t> misspelledLongOption(const std::vector<std::string>& arguments);
// "Unrecognized option: -html" and "Did you mean --html?"; status 5.
int misspelledLongOptionError(Console& console, const std::string& argument);

}  // namespace calsum
