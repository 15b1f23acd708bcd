/*
 * Builds the texts that editing shows, in the active language: the names of undo steps, notes on
 * corrected frequencies and reports of a channel-list import. A step name is stored as a prefix
 * followed by a language key, a cell or a control id. StepText later matches the prefix and turns
 * the rest into text, so the lookup happens only when the step is shown. Correction and refusal
 * texts fill language templates through FillPlaceholders.
 */
#include "editor/edit_texts.h"

#include "editor/channel_columns.h"
#include "text/language_table.h"
#include "text/text_format.h"

#include <cstdio>
#include <cstdlib>

namespace qx418 {

namespace {

constexpr std::string_view kKeyStep = "\x1Fkey:";
// The literal is split because a 'c' right after the hex escape would be read as one more hex
// digit of that escape. The key prefix needs no split, since 'k' is not a hex digit.
constexpr std::string_view kCellStep = "\x1F"
                                       "cell:";
constexpr std::string_view kControlStep = "\x1F"
                                          "control:";

// A band edge in MHz: "470" for whole megahertz, else with five decimals.
std::string BandEdgeText(std::int32_t edge) {
    // A whole number of megahertz is a multiple of 100000 here, so 47000000 gives "470". Other
    // values get five decimals, and negative values are shown as zero.
    if (edge % 100000 == 0)
        return std::to_string(edge / 100000);
    return FormatFrequencyValue(static_cast<std::uint64_t>(edge < 0 ? 0 : edge));
}

const char* RefusalKey(CsvRefusalReason reason) {
    switch (reason) {
    case CsvRefusalReason::Location:
        return "IDS_CSV_LOCATION";
    case CsvRefusalReason::DuplicateLocation:
        return "IDS_CSV_DUPLICATE";
    case CsvRefusalReason::Frequency:
        return "IDS_CSV_FREQUENCY";
    case CsvRefusalReason::OutOfBand:
        return "IDS_CSV_OUT_OF_BAND";
    case CsvRefusalReason::Duplex:
        return "IDS_CSV_DUPLEX";
    case CsvRefusalReason::Offset:
        return "IDS_CSV_OFFSET";
    case CsvRefusalReason::Tone:
        return "IDS_CSV_TONE";
    case CsvRefusalReason::MissingTone:
        return "IDS_CSV_MISSING_TONE";
    case CsvRefusalReason::ToneMode:
        return "IDS_CSV_TONE_MODE";
    case CsvRefusalReason::Mode:
        return "IDS_CSV_MODE";
    case CsvRefusalReason::Power:
        return "IDS_CSV_POWER";
    }
    // Reached only for a reason outside the cases above, which then reads as a location refusal.
    return "IDS_CSV_LOCATION";
}

} // namespace

std::string KeyStep(std::string_view key) {
    return std::string(kKeyStep) + std::string(key);
}

std::string CellStep(int channel, int column) {
    return std::string(kCellStep) + std::to_string(channel) + ":" + std::to_string(column);
}

std::string ControlStep(int controlId) {
    return std::string(kControlStep) + std::to_string(controlId);
}

std::string StepText(const LanguageTable& language, std::string_view step,
                     const std::function<std::string(int)>& controlCaption) {
    if (step.starts_with(kKeyStep))
        return language.LookupString(std::string(step.substr(kKeyStep.size())));
    if (step.starts_with(kCellStep)) {
        int channel = 0;
        int column = 0;
        // The cell name needs both numbers. A cell step that lacks either of them gives an empty
        // text.
        if (std::sscanf(std::string(step.substr(kCellStep.size())).c_str(), "%d:%d", &channel,
                        &column) == 2)
            return CellStepName(language, channel, column);
        return {};
    }
    if (step.starts_with(kControlStep))
        return controlCaption(std::atoi(std::string(step.substr(kControlStep.size())).c_str()));
    // A step with none of the three prefixes is shown unchanged.
    return std::string(step);
}

std::string CellStepName(const LanguageTable& language, int channel, int column) {
    const auto headings = HeadingTexts(language);
    // A column outside the channel table leaves the heading empty instead of reading past the
    // headings.
    const std::string heading = column >= 0 && column < kChannelTableColumns
                                    ? headings[static_cast<std::size_t>(column)]
                                    : std::string();
    // The heading fills the first placeholder and the channel the second, giving for example "RX
    // Freq, channel 3".
    return FillPlaceholders(language.LookupString("IDS_STEP_CELL"),
                            {heading, std::to_string(channel)});
}

std::string CorrectionText(const LanguageTable& language, const BandLimits& limits,
                           const FrequencyCorrection& correction) {
    const std::string given = FormatFrequencyValue(correction.given);
    const std::string stored = FormatFrequencyValue(correction.stored);
    // Both frequencies are formatted before the switch, and the None case discards them.
    switch (correction.kind) {
    case FrequencyCorrection::Kind::None:
        return {};
    case FrequencyCorrection::Kind::Clamped:
        // The template receives the given value, the lower and upper band edges and then the
        // stored value, in that order.
        return FillPlaceholders(
            language.LookupString("IDS_EDIT_CLAMPED"),
            {given, BandEdgeText(limits.lower), BandEdgeText(limits.upper), stored});
    case FrequencyCorrection::Kind::Snapped:
        return FillPlaceholders(language.LookupString("IDS_EDIT_SNAPPED"), {given, stored});
    }
    return {};
}

std::string RefusalText(const LanguageTable& language, const CsvRefusal& refusal) {
    const std::string reason =
        FillPlaceholders(language.LookupString(RefusalKey(refusal.reason)), {refusal.value});
    return FillPlaceholders(language.LookupString("IDS_CSV_LINE"),
                            {std::to_string(refusal.line), refusal.location, reason});
}

std::string ImportReport(const LanguageTable& language, const CsvChannelList& list) {
    const std::string count = std::to_string(list.channels.size());
    // With nothing refused, the report is only the count of channels taken.
    if (list.refused.empty())
        return FillPlaceholders(language.LookupString("IDS_CSV_IMPORTED"), {count});
    std::string text = FillPlaceholders(language.LookupString("IDS_CSV_REFUSED"), {count});
    for (const CsvRefusal& refusal : list.refused)
        text += "\n" + RefusalText(language, refusal);
    return text;
}

} // namespace qx418
