#pragma once
// The busiest of a period: the callers with the most minutes, the most downloaded files,
// the busiest hours. Ties go by name as the reports order names, hours by the earlier.
// The page's Top, the history's entry and the trends bulletin show these lists.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/store.h"
#include "figures/week_figures.h"

namespace calsum {

inline constexpr std::size_t kTopListLength = 10;

struct TopCaller {
    std::string name;  // as the log gives it
    int32_t minutes = 0;
    int32_t calls = 0;
};

struct TopFile {
    std::string name;
    int32_t count = 0;  // downloads
};

struct TopHour {
    int32_t hour = 0;
    int32_t minutes = 0;
};

struct TopLists {
    std::vector<TopCaller> callers;  // of those the user table lists
    std::vector<TopFile> downloads;
    std::vector<TopHour> hours;
};

TopLists topLists(const Store& store, const WeekFigures& figures);

}  // namespace calsum
