#pragma once
// The formulas behind the week's figures, as functions of their inputs.
#include <array>
#include <cstdint>

#include "core/store.h"

namespace calsum {

// What a slot of the caller table does: listed as a row, or counted as an incomplete
// logon; an unnamed slot with minutes also takes its call off the call total.
enum class CallerSlot { listed, incompleteLogon, unnamedCall };
CallerSlot classifyCallerSlot(const UserRecord& user);

struct CallerTableTally {
    int32_t callTotal = 0;  // totalCalls as the user report leaves it
    int32_t incompleteLogons = 0;
};
CallerTableTally tallyCallerTable(const Store& store);

// Minutes one hour can hold over the period: the whole calls per hour times the days,
// clamped to 32 bits; 0 when there is no number to work with.
int32_t hourCapacity(float callsPerHour, int32_t dayCount);
// Moves minutes above capacity into the following hour when that one has room.
void carryExcessMinutes(std::array<int32_t, 24>& minutes, int32_t capacity);

// The hours as the system report's graphs show them.
struct HourlyFigures {
    int32_t capacity = 0;
    std::array<int32_t, 24> minutes{};  // after the carry into the next hour
    std::array<float, 24> percent{};    // of the capacity
    int32_t busiestHour = 0;            // the earliest hour with the most minutes
};
HourlyFigures hourlyFigures(const std::array<int32_t, 24>& minutesPerHour, float callsPerHour,
                            int32_t dayCount);

// The average call and the utilisation of the statistics block; neither exists without
// a call.
struct UsageFigures {
    bool callsReported = false;
    float averageCallMinutes = 0.0f;
    float utilisationPercent = 0.0f;
};
UsageFigures usageFigures(int32_t totalCalls, int32_t totalMinutes, const ReportSettings& settings,
                          int32_t dayCount);
// A count per day of the period; 0 over no days.
double perDay(int32_t count, int32_t dayCount);

}  // namespace calsum
