#include "settings/report_names.h"

#include "core/outputs.h"
#include "settings/command_line.h"
#include "settings/config_file.h"
#include "text/ascii.h"

namespace calsum {

RunEnd settleReportNames(Store& store, Console& console) {
    ReportSettings& settings = store.settings;
    bool unnamed = false;  // a report is off for want of a name
    for (const OutputRow& row : kOutputs) {
        OutputChoice& report = settings.outputs[row.kind];
        const bool nul = equalIgnoringCase(report.name, "nul");
        if (row.use != OutputUse::report) {
            // A bulletin beside the reports (the trends) is turned off by "nul" too.
            if (nul && row.dosLineEnds)
                report.name.clear();
            continue;
        }
        unnamed = unnamed || (!report.off && report.name.empty());
        report.off = report.off || report.name.empty() || nul;
    }
    const bool anyOutput =
        anyOutputWanted(settings, OutputUse::report) || exportsStatistics(settings);
    if (unnamed && !anyOutput)
        return settings.commandLineOnly == 1 ? commandLineError(store, console, '@')
                                             : noReportNamed(console);
    return std::nullopt;
}

}  // namespace calsum
