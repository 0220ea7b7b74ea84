#pragma once
// Which periods of the history share a day with another.
#include <vector>

#include "history/history.h"

namespace calsum {

// One mark a period, in the history's order: whether the period shares a day with another.
std::vector<bool> overlapMarks(const History& history);

}  // namespace calsum
