#pragma once
// The busiest of a period: the callers with the most minutes, the most downloaded files,
// the busiest hours. Ties go by name as the reports order names, hours by the earlier.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "export/statistics_model.h"

namespace calsum {

inline constexpr std::size_t kTopListLength = 10;

struct TopCaller {
    std::string name;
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

TopLists topLists(const StatisticsModel& model);

}  // namespace calsum
