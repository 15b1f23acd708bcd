#pragma once

#include "radio/band_limits.h"
#include "radio/channel_commit.h"
#include "radio/channel_csv.h"

#include <functional>
#include <string>
#include <string_view>

namespace qx418 {

class LanguageTable;

// The texts by which editing speaks to the user, in the active language.

// The name of an edit of one cell for the Edit menu: "RX Freq, channel 3".
std::string CellStepName(const LanguageTable& language, int channel, int column);

// Undo steps are recorded under names that say which text names them, not
// the text, so the Edit menu shows a step recorded before a language switch
// in the new language: a language key, a cell, or a settings control.
std::string KeyStep(std::string_view key);
std::string CellStep(int channel, int column);
std::string ControlStep(int controlId);
// The text of a recorded step name in the active language; `controlCaption`
// gives a settings control's caption. A name made otherwise is shown as it
// stands.
std::string StepText(const LanguageTable& language, std::string_view step,
                     const std::function<std::string(int)>& controlCaption);

// What the commit rules did to an entered frequency: "448.00000 is outside
// 400-470 MHz: stored 470.00000". Empty when they changed nothing.
std::string CorrectionText(const LanguageTable& language, const BandLimits& limits,
                           const FrequencyCorrection& correction);

// One refused line of a channel list: "Line 5 (Location 20): not a channel
// of this radio (1-16)".
std::string RefusalText(const LanguageTable& language, const CsvRefusal& refusal);

// The outcome of an import for a message: how many channels were taken and,
// line by line, every line that was not.
std::string ImportReport(const LanguageTable& language, const CsvChannelList& list);

} // namespace qx418
