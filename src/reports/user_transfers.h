#pragma once
// The two sections of the user report after the totals: uploads and downloads by user.
#include "reports/user_page.h"

namespace calsum {

// Uploaded files in file-table slot order, which is still the order of the log.
void writeUploads(UserReportPage& page);
// Renders the downloads list line by line as its first character says.
void writeDownloads(UserReportPage& page);

}  // namespace calsum
