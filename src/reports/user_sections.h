#pragma once
// The sections of the user report, each written on the report's pages.
#include "core/store.h"
#include "figures/week_figures.h"
#include "reports/framing.h"

namespace calsum {

// What the user report is written from.
struct UserReportInput {
    const Store& store;
    const WeekFigures& figures;
};

// The header of each page after the first: "(User Report -- page 2)" over the caller
// table, without the parentheses elsewhere.
inline constexpr PageHeader kUserPageHeader{"\n", "\n\n"};
inline constexpr PageHeader kCallerPageHeader{"\n", "\n\n", true};

// Lists every caller with minutes and a name, in the caller sort's order.
void writeCallerTable(const UserReportInput& input, ReportPage& page);
// The totals line, with the call total lowered for unnamed slots that have minutes.
void writeTotals(const UserReportInput& input, ReportPage& page);
// Uploaded files in file-table slot order, which is still the order of the log.
void writeUploads(const UserReportInput& input, ReportPage& page);
// Renders the downloads list line by line as its first character says.
void writeDownloads(const UserReportInput& input, ReportPage& page);

}  // namespace calsum
