/*
 * Turns radio outcomes into text: result names in the user's language for people, fixed English
 * words for logs that programs read, durations as seconds with one decimal, the summary table and
 * the exit status. PrintSummary writes a heading row and then one row per outcome in the order it
 * receives them, so the caller decides the order.
 */
#include "fleet_summary.h"

#include "cli.h"
#include "port_names.h"
#include "text/language_table.h"
#include "text_table.h"

#include <algorithm>
#include <cstdio>

namespace qx418::cli {

std::string ResultText(const LanguageTable& language, RadioOutcome::Result result) {
    switch (result) {
    case RadioOutcome::Result::Read:
        return language.LookupString("IDS_FLEET_READ");
    case RadioOutcome::Result::Written:
        return language.LookupString("IDS_FLEET_WRITTEN");
    case RadioOutcome::Result::Verified:
        return language.LookupString("IDS_FLEET_VERIFIED");
    case RadioOutcome::Result::Cancelled:
        return language.LookupString("IDS_FLEET_CANCELLED");
    case RadioOutcome::Result::Failed:
        // Failed breaks out to the shared return below, which also serves any value outside the
        // listed cases.
        break;
    }
    return language.LookupString("IDS_FLEET_FAILED");
}

std::string_view ResultWord(RadioOutcome::Result result) {
    switch (result) {
    case RadioOutcome::Result::Read:
        return "read";
    case RadioOutcome::Result::Written:
        return "written";
    case RadioOutcome::Result::Verified:
        return "verified";
    case RadioOutcome::Result::Cancelled:
        return "cancelled";
    case RadioOutcome::Result::Failed:
        break;
    }
    return "failed";
}

std::string Seconds(std::chrono::milliseconds duration) {
    char text[32];
    // Milliseconds divided by 1000 and printed with one decimal: 2700 ms gives "2.7 s".
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(duration.count()) / 1000.0);
    return text;
}

void PrintSummary(std::ostream& out, const LanguageTable& language,
                  const std::vector<RadioOutcome>& outcomes) {
    TextTable table;
    table.AddRow(
        {language.LookupString("IDS_FLEET_PORT"), language.LookupString("IDS_FLEET_RESULT"),
         language.LookupString("IDS_FLEET_TIME"), language.LookupString("IDS_FLEET_REASON")});
    for (const RadioOutcome& o : outcomes)
        table.AddRow(
            {PortName(o.port), ResultText(language, o.result), Seconds(o.duration), o.reason});
    table.Print(out);
}

// all_of is true for an empty list, so a run with no outcomes at all exits with kExitOk.
int SummaryExitCode(const std::vector<RadioOutcome>& outcomes) {
    return std::all_of(outcomes.begin(), outcomes.end(),
                       [](const RadioOutcome& o) { return o.Succeeded(); })
               ? kExitOk
               : kExitFailure;
}

} // namespace qx418::cli
