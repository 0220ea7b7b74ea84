/*
 * Turns the model's texts and figures into JSON values, so that both JSON outputs convert and
 * round alike. Texts become UTF-8, and averages, percentages and rates pass through printed, which
 * rounds them or gives null. totalsJson and protocolsJson assemble whole objects from these parts,
 * and the history picks its totals out of the former by key.
 */
#include "export/json_figures.h"

#include <cmath>
#include <cstdlib>

#include "text/cp437.h"
#include "text/format.h"
#include "text/utf8.h"

namespace calsum::json_out {

Json text(const std::string& bytes) {
    return cp437ToUtf8(bytes);
}

Json givenText(const std::string& bytes) {
    return utf8OrCp437(bytes);
}

Json textOrNull(const std::string& bytes) {
    return bytes.empty() ? Json() : text(bytes);
}

Json printed(double value, int places) {
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(value))
        return nullptr;
    // Printing and reading back gives the very digits printf shows: 66.666 with two places becomes
    // "66.67" and then 66.67.
    const double rounded = std::strtod(formatText("%.*f", places, value).c_str(), nullptr);
    // For example, -0.004 with two places prints as "-0.00", which reads back as negative zero and
    // compares equal to 0.0.
    return rounded == 0.0 ? 0.0 : rounded;  // no "-0.0"
}

Json printed(const std::optional<float>& value, int places) {
    return value ? printed(static_cast<double>(*value), places) : Json();
}

Json totalsJson(const StatisticsModel& model) {
    const TotalsFigures& totals = model.totals;
    const ReportSettings& settings = model.settings;
    // The statistics block prints the two settings with one decimal.
    return {{"calls", totals.calls},
            {"newCalls", totals.newCalls},
            {"minutes", totals.minutes},
            {"averageCallMinutes", printed(totals.averageCallMinutes, 2)},
            {"netCharges", totals.netCharges},
            {"downloads", totals.downloads},
            {"uploads", totals.uploads},
            {"incompleteLogons", totals.incompleteLogons},
            {"utilisationPercent", printed(totals.utilisationPercent, 2)},
            {"hoursAvailablePerDay", printed(static_cast<double>(settings.hoursPerDay), 1)},
            {"callsPossiblePerHour", printed(static_cast<double>(settings.callsPerHour), 1)},
            {"downloadsPerDay", printed(totals.downloadsPerDay, 2)},
            {"uploadsPerDay", printed(totals.uploadsPerDay, 2)},
            {"busiestHour", model.hours.busiestHour},
            {"hourCapacity", model.hours.capacity}};
}

Json protocolsJson(const ProtocolCounts& protocols) {
    // The count held in other is written under the key "external".
    return {{"sealink", protocols.sealink}, {"telink", protocols.telink},
            {"xmodem", protocols.xmodem},   {"ymodem", protocols.ymodem},
            {"zmodem", protocols.zmodem},   {"external", protocols.other}};
}

}  // namespace calsum::json_out
