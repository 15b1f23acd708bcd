#pragma once

#include "radio/band_limits.h"
#include "radio/channel_values.h"
#include "radio/memory_image.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx418 {

// Channel lists exchanged with other programs in the comma-separated layout
// that open radio-programming tools and repeater directories share: one row
// per channel under a header row that names the columns. The radio's own
// options, which the layout has no column for, travel in the Comment column
// as "BusyLock=Off OptionA=Yes OptionB=No", so a list exported here comes
// back unchanged; the D-STAR columns stay empty.
inline constexpr std::array<std::string_view, 21> kChannelCsvColumns{
    "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
    "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE"};

// Whether an empty channel gets a line: a file lists only the channels in
// use; channels copied to the clipboard keep their empty ones, as lines with
// a Location only, so a paste empties the same channels.
enum class ExportEmpty { Skip, Keep };

// A list of 16 channels is a few kilobytes; a file far larger than this is
// not one and is not read.
inline constexpr std::uintmax_t kMaxChannelListBytes = 1 << 20;

// The header line and one line per channel among `channels` (1..16), each
// written with its own channel number as Location.
std::string ExportChannelsCsv(const MemoryImage& image, const std::vector<int>& channels,
                              ExportEmpty empty = ExportEmpty::Skip);
// Every non-empty channel.
std::string ExportChannelsCsv(const MemoryImage& image);

// The fields of one channel's row, in the order of kChannelCsvColumns.
std::vector<std::string> ChannelCsvFields(const ChannelValues& values, int location);

// Why a row of a channel list was not taken.
enum class CsvRefusalReason {
    Location,          // Location is not a channel of the radio (1..16)
    DuplicateLocation, // an earlier row already named this channel
    Frequency,         // no frequency, or not a number
    OutOfBand,         // a frequency outside the document's band (value: MHz)
    Duplex,            // Duplex is none of "", +, -, split, off
    Offset,            // Offset is not a frequency, or transmit would be below zero
    Tone,              // a tone or code the radio does not have
    MissingTone,       // the tone mode needs a column the row leaves empty (value: its name)
    ToneMode,          // a tone mode the radio cannot hold (TSQL-R, DTCS-R, ...)
    Mode,              // a mode other than FM and NFM
    Power,             // a power that is neither High, Low nor watts
};

struct CsvRefusal {
    int line = 0;         // line of the text the row starts on
    std::string location; // the row's Location as written
    CsvRefusalReason reason = CsvRefusalReason::Location;
    std::string value; // the value at fault, as written
};

struct CsvChannel {
    int line = 0;
    int location = 0; // 1..16; 0 when the rows are read without locations
    ChannelValues values;
};

struct CsvChannelList {
    // False when the text has no header naming the required columns; the
    // missing ones are listed and no row is read.
    bool recognised = false;
    std::vector<std::string> missingColumns;
    std::vector<CsvChannel> channels; // the rows taken, in file order
    std::vector<CsvRefusal> refused;  // the rows not taken, in file order
};

struct CsvReadOptions {
    // Refuse rows whose frequencies lie outside these limits; nothing to
    // leave them to the caller (a paste clamps them like typed values).
    const BandLimits* band = nullptr;
    // Read and check Location (an import). Without, rows are taken in order
    // wherever they are pasted, and a row without a frequency stands for an
    // empty channel.
    bool locations = true;
};

// Reads a channel list from text, by header name: columns in any order,
// unknown columns ignored. Touches neither files nor the image, so it can be
// given any text.
CsvChannelList ReadChannelsCsv(std::string_view text, const CsvReadOptions& options);

// Whether text starts with a header of the layout (a clipboard's contents).
bool LooksLikeChannelsCsv(std::string_view text);

// Import: the list read with the image's band, then each row taken written
// into its channel. Channels the list does not name keep what they hold.
CsvChannelList ImportChannelsCsv(std::string_view text, MemoryImage& image, const BandLimits& band);

} // namespace qx418
