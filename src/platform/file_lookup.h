#pragma once
// DOS names are case-blind: a file missing under its exact name is looked up in its
// directory ignoring ASCII case.
#include <string>

#include "text/text_file.h"

namespace calsum {

// The name itself when it exists; otherwise the first entry (in byte order) of the same
// directory whose name matches ignoring ASCII case; otherwise the name unchanged.
std::string lookupFile(const std::string& name);
// Opens the name for reading, or, when there is no such file, its case-blind match; on
// failure reader.error is the error of the name tried last. opened, when given, gets the
// name that was opened.
bool openTextFileAnyCase(TextReader& reader, const std::string& name,
                         std::string* opened = nullptr);

}  // namespace calsum
