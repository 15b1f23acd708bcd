/*
 * Writes channels of a MemoryImage as rows of a fixed comma-separated column layout and reads such
 * lists back. Export builds each row with ChannelCsvFields: frequencies in MHz, duplex and offset
 * derived from the two frequencies, tone indexes spread over the tone columns by EncodeTones, and
 * the options of kChannelFieldTable as words in their own columns or as Key=Word in the Comment.
 * Import picks the delimiter from the header line and maps the layout's column names to field
 * positions. It then reads each row through ReadRow, which checks frequencies against the band,
 * decodes tones and options, and turns any failure into a refusal carrying the row's line, reason
 * and offending text. ImportChannelsCsv writes only the accepted rows into the image.
 */
#include "radio/channel_csv.h"

#include "radio/codecs.h"
#include "radio/csv_text.h"
#include "radio/frequency_text.h"
#include "radio/tone_tables.h"
#include "text/text_format.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

namespace qx418 {

namespace {

// Layout columns in the order of kChannelCsvColumns. Each value indexes that table, the header
// index and an exported row's fields, so the enum and the table must stay in the same order.
enum Column : std::size_t {
    kLocation,
    kName,
    kFrequency,
    kDuplex,
    kOffset,
    kTone,
    kRToneFreq,
    kCToneFreq,
    kDtcsCode,
    kDtcsPolarity,
    kRxDtcsCode,
    kCrossMode,
    kMode,
    kTStep,
    kSkip,
    kPower,
    kComment,
};

// Tone indexes as stored: 0 is no tone, then the CTCSS tones from 1, then every DCS code with
// normal polarity, then the same codes inverted. Each block is as long as its table.
constexpr int kFirstCtcss = 1;
constexpr int kFirstDcsNormal = kFirstCtcss + kCtcssToneCount;
constexpr int kFirstDcsInverted = kFirstDcsNormal + kDcsCodeCount;

// What the layout writes into tone columns a channel does not use.
constexpr std::string_view kUnusedCtcss = "88.5";
constexpr std::string_view kUnusedDcs = "023";
constexpr std::string_view kUnusedPolarity = "NN";
constexpr std::string_view kUnusedCrossMode = "Tone->Tone";

// Power levels are given in watts by some lists; the radio's higher level
// is the one from 2 W up.
constexpr std::uint64_t kHighPowerHundredthWatts = 200;

// "446.006250": MHz with six decimals, as the layout writes frequencies.
std::string FormatMHz(std::uint32_t value) {
    char text[32];
    // The remainder is in 10 Hz units, so multiplying by ten gives six decimals: 44600625 gives
    // 446 and 6250, written "446.006250".
    std::snprintf(text, sizeof text, "%u.%06u", value / 100000, (value % 100000) * 10);
    return text;
}

// MHz as 10 Hz units; digits beyond the fifth decimal are dropped. A
// decimal comma is the point, as in a typed frequency.
std::optional<std::uint64_t> ParseMHz(std::string_view text) {
    const auto exact = ExactDecimalText(TrimBlanks(text));
    if (!exact)
        return std::nullopt;
    return ParseFrequencyText(*exact);
}

// --- Tones -------------------------------------------------------------------

enum class ToneKind { None, Ctcss, Dcs };

// Index 0, and anything past the inverted DCS block, is no tone, so EncodeTones writes no tone for
// it.
ToneKind KindOf(int index) {
    if (index >= kFirstCtcss && index < kFirstDcsNormal)
        return ToneKind::Ctcss;
    if (index >= kFirstDcsNormal && index < kFirstDcsInverted + kDcsCodeCount)
        return ToneKind::Dcs;
    return ToneKind::None;
}

std::string CtcssText(int index) {
    return std::string(kCtcssTones[static_cast<std::size_t>(index - kFirstCtcss)]);
}

// One table position serves both polarities: an inverted index is counted from the start of its
// own block.
std::size_t DcsPosition(int index) {
    return static_cast<std::size_t>(index < kFirstDcsInverted ? index - kFirstDcsNormal
                                                              : index - kFirstDcsInverted);
}

// "023" of D023N.
std::string DcsCode(int index) {
    // The code comes from the normal-polarity table for either polarity, as characters 1 to 3 of
    // its entry.
    return std::string(kDcsNormalTones[DcsPosition(index)].substr(1, 3));
}

char Polarity(int index) {
    return index >= kFirstDcsInverted ? 'R' : 'N';
}

// A decimal number in hundredths ("88.5" -> 8850), further digits dropped.
// Read by hand: the number format of the user's locale must not matter.
std::optional<std::uint64_t> Hundredths(std::string_view text) {
    const auto exact = ExactDecimalText(TrimBlanks(text));
    if (!exact)
        return std::nullopt;
    std::uint64_t value = 0;
    int decimals = -1;
    // decimals stays -1 until the point, then counts the digits after it, and a third decimal ends
    // the loop. "88.5" reads as 885 with one decimal, "123.456" stops at 12345, and "2" reads as 2
    // with none.
    for (char c : *exact) {
        if (c == '.') {
            decimals = 0;
            continue;
        }
        if (decimals >= 2)
            break;
        // Stops before value * 10 could leave the 64-bit range.
        if (value > 1'000'000'000'000ULL)
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (decimals >= 0)
            ++decimals;
    }
    // Pads to two decimals: 885 becomes 8850, and 2 becomes 200.
    for (int d = std::max(decimals, 0); d < 2; ++d)
        value *= 10;
    return value;
}

// A CTCSS frequency in tenths of a hertz ("88.5" -> 885), rounded.
std::optional<std::uint64_t> Tenths(std::string_view text) {
    const auto hundredths = Hundredths(text);
    if (!hundredths)
        return std::nullopt;
    // Rounds half up: 8850 gives 885, and 8855 gives 886.
    return (*hundredths + 5) / 10;
}

std::optional<int> CtcssIndex(std::string_view text) {
    const auto wanted = Tenths(text);
    if (!wanted)
        return std::nullopt;
    // Table entries are read the same way, so "88.5" and "88.50" match the same tone.
    for (std::size_t i = 0; i < kCtcssTones.size(); ++i) {
        if (Tenths(kCtcssTones[i]) == wanted)
            return kFirstCtcss + static_cast<int>(i);
    }
    return std::nullopt;
}

std::optional<int> DcsIndex(std::string_view code, char polarity) {
    code = TrimBlanks(code);
    // Accepts one to three octal digits. The code is then compared as a number, so "23" and "023"
    // find the same entry.
    if (code.empty() || code.size() > 3 ||
        !std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '7'; }))
        return std::nullopt;
    const int wanted = std::stoi(std::string(code));
    for (std::size_t i = 0; i < kDcsNormalTones.size(); ++i) {
        if (std::stoi(std::string(kDcsNormalTones[i].substr(1, 3))) == wanted)
            return (polarity == 'R' ? kFirstDcsInverted : kFirstDcsNormal) + static_cast<int>(i);
    }
    return std::nullopt;
}

// The tone columns of a row, decoded into the two tone indexes.
struct ToneFields {
    std::string_view mode, rTone, cTone, dtcs, rxDtcs, polarity, crossMode;
};

// tx and rx are tone indexes. With a refusal, value holds the text at fault or the name of the
// missing column.
struct ToneResult {
    int tx = 0;
    int rx = 0;
    std::optional<CsvRefusalReason> refusal;
    std::string value;
};

// Which kind of tone each direction has, by the CrossMode names.
std::optional<std::pair<ToneKind, ToneKind>> CrossKinds(std::string_view crossMode) {
    // Keys are lowercase and are matched after the CrossMode field is trimmed and lowered. A side
    // named by nothing gets no tone.
    static const std::map<std::string, std::pair<ToneKind, ToneKind>> kinds{
        {"tone->tone", {ToneKind::Ctcss, ToneKind::Ctcss}},
        {"tone->dtcs", {ToneKind::Ctcss, ToneKind::Dcs}},
        {"dtcs->tone", {ToneKind::Dcs, ToneKind::Ctcss}},
        {"->tone", {ToneKind::None, ToneKind::Ctcss}},
        {"->dtcs", {ToneKind::None, ToneKind::Dcs}},
        {"dtcs->", {ToneKind::Dcs, ToneKind::None}},
        {"dtcs->dtcs", {ToneKind::Dcs, ToneKind::Dcs}},
    };
    auto found = kinds.find(ToLowerAscii(TrimBlanks(crossMode)));
    if (found == kinds.end())
        return std::nullopt;
    return found->second;
}

ToneResult DecodeTones(const ToneFields& f) {
    ToneResult result;
    // An empty polarity counts as "NN". Any other value must be exactly two characters, each N or
    // R in either case, the first for transmit and the second for receive.
    const std::string polarity =
        ToLowerAscii(TrimBlanks(f.polarity)).empty() ? "nn" : ToLowerAscii(TrimBlanks(f.polarity));
    const auto fail = [&](CsvRefusalReason reason, std::string_view value) {
        result.refusal = reason;
        result.value = std::string(value);
        return result;
    };
    // A tone column the mode needs: its value when it holds no tone of the
    // radio, its name when it is empty or missing.
    const auto wrongTone = [&](Column column, std::string_view value) {
        if (TrimBlanks(value).empty())
            return fail(CsvRefusalReason::MissingTone, kChannelCsvColumns[column]);
        return fail(CsvRefusalReason::Tone, value);
    };
    if (polarity.size() != 2 || polarity.find_first_not_of("nr") != std::string::npos)
        return fail(CsvRefusalReason::Tone, f.polarity);
    const char txPolarity = polarity[0] == 'r' ? 'R' : 'N';
    const char rxPolarity = polarity[1] == 'r' ? 'R' : 'N';

    // Both lookups only say whether a tone was found. wrongTone then tells an empty column apart
    // from one holding no tone of the radio.
    const auto ctcss = [&](std::string_view text, int& index) {
        if (TrimBlanks(text).empty())
            return false;
        const auto found = CtcssIndex(text);
        if (!found)
            return false;
        index = *found;
        return true;
    };
    const auto dcs = [&](std::string_view text, char pol, int& index) {
        if (TrimBlanks(text).empty())
            return false;
        const auto found = DcsIndex(text, pol);
        if (!found)
            return false;
        index = *found;
        return true;
    };

    const std::string mode = ToLowerAscii(TrimBlanks(f.mode));
    // With no tone mode, both indexes stay 0 and the tone columns are not read.
    if (mode.empty())
        return result;
    // Tone transmits the rToneFreq tone and receives without one.
    if (mode == "tone") {
        if (!ctcss(f.rTone, result.tx))
            return wrongTone(kRToneFreq, f.rTone);
        return result;
    }
    // TSQL uses the cToneFreq tone for both transmit and receive.
    if (mode == "tsql") {
        if (!ctcss(f.cTone, result.tx))
            return wrongTone(kCToneFreq, f.cTone);
        result.rx = result.tx;
        return result;
    }
    // DTCS reads one code for both sides, and only the polarity can differ: code 023 with "NR"
    // sends normal and expects inverted.
    if (mode == "dtcs") {
        if (!dcs(f.dtcs, txPolarity, result.tx) || !dcs(f.dtcs, rxPolarity, result.rx))
            return wrongTone(kDtcsCode, f.dtcs);
        return result;
    }
    if (mode != "cross")
        return fail(CsvRefusalReason::ToneMode, f.mode);
    // Cross names each side's kind. The transmit side reads rToneFreq or DtcsCode, the receive
    // side reads cToneFreq or RxDtcsCode, and a side of no kind keeps 0.
    const auto kinds = CrossKinds(f.crossMode);
    if (!kinds)
        return fail(CsvRefusalReason::ToneMode, f.crossMode);
    const auto [txKind, rxKind] = *kinds;
    if (txKind == ToneKind::Ctcss && !ctcss(f.rTone, result.tx))
        return wrongTone(kRToneFreq, f.rTone);
    if (txKind == ToneKind::Dcs && !dcs(f.dtcs, txPolarity, result.tx))
        return wrongTone(kDtcsCode, f.dtcs);
    if (rxKind == ToneKind::Ctcss && !ctcss(f.cTone, result.rx))
        return wrongTone(kCToneFreq, f.cTone);
    if (rxKind == ToneKind::Dcs && !dcs(f.rxDtcs, rxPolarity, result.rx))
        return wrongTone(kRxDtcsCode, f.rxDtcs);
    return result;
}

void EncodeTones(int tx, int rx, std::vector<std::string>& fields) {
    // Every tone column first gets the layout's placeholder, so columns a channel does not use are
    // never empty. Without any tone, the Tone column is left as the caller gave it.
    fields[kRToneFreq] = kUnusedCtcss;
    fields[kCToneFreq] = kUnusedCtcss;
    fields[kDtcsCode] = kUnusedDcs;
    fields[kRxDtcsCode] = kUnusedDcs;
    fields[kDtcsPolarity] = kUnusedPolarity;
    fields[kCrossMode] = kUnusedCrossMode;
    const ToneKind txKind = KindOf(tx);
    const ToneKind rxKind = KindOf(rx);
    if (txKind == ToneKind::None && rxKind == ToneKind::None)
        return;
    if (txKind == ToneKind::Ctcss && rxKind == ToneKind::None) {
        fields[kTone] = "Tone";
        fields[kRToneFreq] = CtcssText(tx);
        return;
    }
    // The same CTCSS tone both ways is TSQL. A CTCSS receive tone with no transmit tone, or with a
    // different one, falls through to Cross.
    if (txKind == ToneKind::Ctcss && tx == rx) {
        fields[kTone] = "TSQL";
        fields[kCToneFreq] = CtcssText(tx);
        return;
    }
    // Polarity starts as "NN", and each DCS side sets its own character.
    std::string polarity = std::string(kUnusedPolarity);
    if (txKind == ToneKind::Dcs) {
        fields[kDtcsCode] = DcsCode(tx);
        polarity[0] = Polarity(tx);
    }
    if (rxKind == ToneKind::Dcs) {
        fields[kRxDtcsCode] = DcsCode(rx);
        polarity[1] = Polarity(rx);
    }
    fields[kDtcsPolarity] = polarity;
    // The same DCS code both ways is DTCS even when the polarities differ, since DecodeTones reads
    // one code with two polarities. Different codes go to Cross as "DTCS->DTCS".
    if (txKind == ToneKind::Dcs && rxKind == ToneKind::Dcs && DcsCode(tx) == DcsCode(rx)) {
        fields[kTone] = "DTCS";
        return;
    }
    fields[kTone] = "Cross";
    if (txKind == ToneKind::Ctcss)
        fields[kRToneFreq] = CtcssText(tx);
    if (rxKind == ToneKind::Ctcss)
        fields[kCToneFreq] = CtcssText(rx);
    const auto name = [](ToneKind kind) {
        return kind == ToneKind::Ctcss ? "Tone" : kind == ToneKind::Dcs ? "DTCS" : "";
    };
    // Transmit CTCSS with receive DCS gives "Tone->DTCS", and a receive-only CTCSS gives "->Tone";
    // CrossKinds reads these names back.
    fields[kCrossMode] = std::string(name(txKind)) + "->" + name(rxKind);
}

// --- Rows and options ------------------------------------------------------------------

struct RowReader {
    const std::vector<std::optional<std::size_t>>& index; // layout column -> field
    const TextRecord& record;

    std::string_view Field(Column column) const {
        // A column the header lacks, or a row shorter than the header, reads as empty text.
        const auto& at = index[column];
        if (!at || *at >= record.fields.size())
            return {};
        return record.fields[*at];
    }
};

// Each option travels as a word of the field table: in a column of the
// layout, or as "Key=Word" in the Comment ("BusyLock=Off OptionA=Yes
// OptionB=No").

Column ColumnNamed(std::string_view name) {
    const auto* at = std::find(kChannelCsvColumns.begin(), kChannelCsvColumns.end(), name);
    return static_cast<Column>(at - kChannelCsvColumns.begin());
}

std::string_view WordOf(const CsvOption& csv, int value) {
    // A stored value with no word of its own is written as the first word.
    return csv.words[value >= 0 && static_cast<std::size_t>(value) < csv.words.size()
                         ? static_cast<std::size_t>(value)
                         : 0];
}

// The stored value a word names, if it names one.
std::optional<int> ValueOfWord(const CsvOption& csv, std::string_view word) {
    const std::string wanted = ToLowerAscii(TrimBlanks(word));
    for (std::size_t i = 0; i < csv.words.size(); ++i) {
        // Matching ignores case. Where the option allows numbers, the value's decimal index is
        // also accepted, so "1" names the second word.
        if (wanted == ToLowerAscii(csv.words[i]) || (csv.numbers && wanted == std::to_string(i)))
            return static_cast<int>(i);
    }
    return std::nullopt;
}

void WriteOptions(const ChannelValues& values, std::vector<std::string>& fields) {
    for (const ChannelFieldSpec& spec : kChannelFieldTable) {
        if (spec.kind != FieldKind::Option)
            continue;
        std::string& field = fields[ColumnNamed(spec.csv.column)];
        const std::string_view word = WordOf(spec.csv, values.Option(spec.field));
        // Options without a key own their column. Keyed options are appended to the column they
        // name, separated by single spaces, in the order of kChannelFieldTable.
        if (spec.csv.key.empty())
            field = word;
        else
            field +=
                (field.empty() ? "" : " ") + std::string(spec.csv.key) + "=" + std::string(word);
    }
}

// Reads the options of the Comment back; words that are not ours (a comment
// written by another program) are left alone, and options not named keep
// the defaults.
void ReadOptionsComment(std::string_view comment, ChannelValues& values) {
    std::size_t at = 0;
    while (at < comment.size()) {
        // Splits at blanks, and a word is read only when it holds '='. Repeated blanks give empty
        // words, which are skipped the same way.
        const std::size_t end = comment.find_first_of(" \t\r\n", at);
        const std::string_view word =
            comment.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        at = end == std::string_view::npos ? comment.size() : end + 1;
        const std::size_t equals = word.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string key = ToLowerAscii(word.substr(0, equals));
        // Every option whose key matches takes the value. A word that names no value leaves the
        // option as it was.
        for (const ChannelFieldSpec& spec : kChannelFieldTable) {
            if (spec.kind != FieldKind::Option || spec.csv.key.empty() ||
                key != ToLowerAscii(spec.csv.key))
                continue;
            if (const auto value = ValueOfWord(spec.csv, word.substr(equals + 1)))
                values.Option(spec.field) = *value;
        }
    }
}

// Some lists give the power in watts ("0.5W", "5"): the higher level from
// 2 W up.
std::optional<int> PowerOfWatts(std::string_view text) {
    // For "0.5W", the trailing W is dropped and 0.5 reads as 50 hundredths, below 200, so the
    // result is the lower level 0. "5" reads as 500, giving the higher level 1.
    std::string power = ToLowerAscii(TrimBlanks(text));
    if (!power.empty() && power.back() == 'w')
        power.pop_back();
    const auto watts = Hundredths(power);
    if (!watts)
        return std::nullopt;
    return *watts >= kHighPowerHundredthWatts ? 1 : 0;
}

// Reads the options of a row into `values`. A word the field table does not
// know refuses the row in the Mode and Power columns (Power may also be given
// in watts); in the Skip column it is another program's mark (priority
// scan) and the channel scans.
// The refusal and the text at fault, or nothing when the options are read.
std::optional<std::pair<CsvRefusalReason, std::string_view>> ReadOptions(const RowReader& row,
                                                                         ChannelValues& values) {
    for (const ChannelFieldSpec& spec : kChannelFieldTable) {
        // Keyed options are read from the Comment afterwards by ReadOptionsComment.
        if (spec.kind != FieldKind::Option || !spec.csv.key.empty())
            continue;
        const Column column = ColumnNamed(spec.csv.column);
        const std::string_view text = row.Field(column);
        // An empty column leaves the option as values already holds it.
        if (TrimBlanks(text).empty())
            continue;
        std::optional<int> value = ValueOfWord(spec.csv, text);
        if (!value && column == kPower) {
            value = PowerOfWatts(text);
            if (!value)
                return std::pair{CsvRefusalReason::Power, text};
        }
        // Any other column with a word it does not know keeps the option unchanged.
        if (!value && column == kMode)
            return std::pair{CsvRefusalReason::Mode, text};
        if (value)
            values.Option(spec.field) = *value;
    }
    ReadOptionsComment(row.Field(kComment), values);
    return std::nullopt;
}

std::string RasterText(std::uint32_t value) {
    // Gives the step in kHz from the receive frequency in 10 Hz units, checking 5 kHz first.
    // 44600000 gives 5.00, 44600625 gives 6.25 and 44600250 gives 2.50. A value fitting none of
    // these, or 0 for an empty channel, gives 5.00.
    if (value % 500 == 0)
        return "5.00";
    if (value % 625 == 0)
        return "6.25";
    if (value % 250 == 0)
        return "2.50";
    return "5.00";
}

struct RowResult {
    std::optional<ChannelValues> values;
    // values is empty when the row is refused; reason and value then say why.
    CsvRefusalReason reason = CsvRefusalReason::Frequency;
    std::string value;
};

bool InBand(const BandLimits* band, std::uint64_t value) {
    // A null band accepts every value, and negative limits count as 0.
    return band == nullptr || (value >= static_cast<std::uint64_t>(std::max(band->lower, 0)) &&
                               value <= static_cast<std::uint64_t>(std::max(band->upper, 0)));
}

std::uint32_t OnRaster(std::uint64_t value) {
    // Clamps before the 32-bit cast, then snaps onto the raster.
    return SnapFrequency(static_cast<std::uint32_t>(std::min<std::uint64_t>(value, kMaxFrequency)));
}

RowResult ReadRow(const RowReader& row, const CsvReadOptions& options) {
    const BandLimits* band = options.band;
    RowResult result;
    const auto fail = [&](CsvRefusalReason reason, std::string_view value) {
        result.reason = reason;
        result.value = std::string(TrimBlanks(value));
        return result;
    };
    ChannelValues values;
    // Only when locations are not required is a blank frequency taken as an empty channel.
    if (!options.locations && TrimBlanks(row.Field(kFrequency)).empty()) {
        result.values = values; // an empty channel
        return result;
    }

    const auto rx = ParseMHz(row.Field(kFrequency));
    if (!rx || *rx == 0)
        return fail(CsvRefusalReason::Frequency, row.Field(kFrequency));
    std::uint64_t tx = *rx;
    bool transmits = true;
    const std::string duplex = ToLowerAscii(TrimBlanks(row.Field(kDuplex)));
    if (duplex == "+" || duplex == "-" || duplex == "split") {
        const std::string_view offsetText = TrimBlanks(row.Field(kOffset));
        // + and - take an empty offset as 0. split reads the offset column as the transmit
        // frequency itself and needs it to be non-zero.
        const auto offset = offsetText.empty() && duplex != "split"
                                ? std::optional<std::uint64_t>(0)
                                : ParseMHz(offsetText);
        // - refuses an offset larger than the frequency, so the subtraction below cannot wrap.
        if (!offset || (duplex == "-" && *offset > *rx) || (duplex == "split" && *offset == 0))
            return fail(CsvRefusalReason::Offset, offsetText);
        // 146.000000 with + and 0.600000 gives 14600000 + 60000 = 14660000, which is 146.6 MHz.
        tx = duplex == "+" ? *rx + *offset : duplex == "-" ? *rx - *offset : *offset;
    } else if (duplex == "off") {
        transmits = false;
    } else if (!duplex.empty()) {
        return fail(CsvRefusalReason::Duplex, row.Field(kDuplex));
    }
    // Band checks use the values as read, while the refusal shows the value as it would be stored,
    // in MHz with six decimals.
    if (!InBand(band, *rx))
        return fail(CsvRefusalReason::OutOfBand, FormatMHz(OnRaster(*rx)));
    if (transmits && !InBand(band, tx))
        return fail(CsvRefusalReason::OutOfBand, FormatMHz(OnRaster(tx)));
    values.rx = OnRaster(*rx);
    if (transmits)
        values.tx = OnRaster(tx);

    const ToneResult tones = DecodeTones(
        {row.Field(kTone), row.Field(kRToneFreq), row.Field(kCToneFreq), row.Field(kDtcsCode),
         row.Field(kRxDtcsCode), row.Field(kDtcsPolarity), row.Field(kCrossMode)});
    if (tones.refusal)
        return fail(*tones.refusal, tones.value);
    values.txTone = tones.tx;
    values.rxTone = tones.rx;

    if (const auto refusal = ReadOptions(row, values))
        return fail(refusal->first, refusal->second);
    result.values = values;
    return result;
}

// Allowing at most six digits keeps stoi within int range; the location must then lie from 1 to
// kChannelCount.
std::optional<int> ParseLocation(std::string_view text) {
    text = TrimBlanks(text);
    if (text.empty() || text.size() > 6 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int location = std::stoi(std::string(text));
    if (location < 1 || location > MemoryImage::kChannelCount)
        return std::nullopt;
    return location;
}

std::vector<std::optional<std::size_t>> HeaderIndex(const TextRecord& header) {
    std::vector<std::optional<std::size_t>> index(kChannelCsvColumns.size());
    for (std::size_t field = 0; field < header.fields.size(); ++field) {
        // Names are matched trimmed and case-insensitively, and a column named twice maps to its
        // first field.
        const std::string name = ToLowerAscii(TrimBlanks(header.fields[field]));
        for (std::size_t column = 0; column < kChannelCsvColumns.size(); ++column) {
            if (!index[column] && name == ToLowerAscii(kChannelCsvColumns[column]))
                index[column] = field;
        }
    }
    return index;
}

// The header line of a text, parsed with `delimiter`.
std::optional<TextRecord> HeaderLine(std::string_view text, char delimiter) {
    const std::size_t end = text.find_first_of("\r\n");
    std::vector<TextRecord> first = ParseDelimitedText(
        text.substr(0, end == std::string_view::npos ? text.size() : end), delimiter);
    if (first.empty())
        return std::nullopt;
    return std::move(first.front());
}

// Commas separate the fields, unless the header line reads as the layout
// only when split at semicolons, as spreadsheets write lists in locales
// whose decimal mark is the comma.
char ListDelimiter(std::string_view text) {
    const auto recognised = [text](char delimiter) {
        const auto header = HeaderLine(text, delimiter);
        if (!header)
            return false;
        const auto index = HeaderIndex(*header);
        return index[kFrequency].has_value();
    };
    // Semicolons are used only when the comma split lacks a Frequency column and the semicolon
    // split has one. Every other case, including neither split having one, gives the comma.
    return !recognised(',') && recognised(';') ? ';' : ',';
}

} // namespace

std::vector<std::string> ChannelCsvFields(const ChannelValues& values, int location) {
    std::vector<std::string> fields(kChannelCsvColumns.size());
    fields[kLocation] = std::to_string(location);
    // A value without a receive frequency is written as 0.000000.
    const std::uint32_t rx = values.rx.value_or(0);
    fields[kFrequency] = FormatMHz(rx);
    // No transmit frequency is written as duplex off with a zero offset. Otherwise the sign
    // follows the higher side: receive 44600000 with transmit 44100000 gives - and 5.000000.
    if (!values.tx) {
        fields[kDuplex] = "off";
        fields[kOffset] = FormatMHz(0);
    } else {
        const std::uint32_t tx = *values.tx;
        fields[kDuplex] = tx == rx ? "" : tx > rx ? "+" : "-";
        fields[kOffset] = FormatMHz(tx > rx ? tx - rx : rx - tx);
    }
    EncodeTones(values.txTone, values.rxTone, fields);
    fields[kTStep] = RasterText(rx);
    WriteOptions(values, fields);
    return fields;
}

std::string ExportChannelsCsv(const MemoryImage& image, const std::vector<int>& channels,
                              ExportEmpty empty) {
    std::string text = JoinFields(
        std::vector<std::string>(kChannelCsvColumns.begin(), kChannelCsvColumns.end()), ',');
    for (int n : channels) {
        const ChannelValues values = ReadChannelValues(image, n);
        // Empty channels are left out unless Keep asks for a row holding only the location.
        if (values.rx) {
            text += JoinFields(ChannelCsvFields(values, n), ',');
        } else if (empty == ExportEmpty::Keep) {
            std::vector<std::string> fields(kChannelCsvColumns.size());
            fields[kLocation] = std::to_string(n);
            text += JoinFields(fields, ',');
        }
    }
    return text;
}

std::string ExportChannelsCsv(const MemoryImage& image) {
    std::vector<int> all;
    for (int n = 1; n <= MemoryImage::kChannelCount; ++n)
        all.push_back(n);
    return ExportChannelsCsv(image, all);
}

CsvChannelList ReadChannelsCsv(std::string_view text, const CsvReadOptions& options) {
    CsvChannelList list;
    const char delimiter = ListDelimiter(text);
    std::vector<TextRecord> records = ParseDelimitedText(text, delimiter);
    // With no records at all, both required columns are reported missing, or only Frequency when
    // locations are not required.
    if (records.empty()) {
        list.missingColumns = {std::string(kChannelCsvColumns[kLocation]),
                               std::string(kChannelCsvColumns[kFrequency])};
        if (!options.locations)
            list.missingColumns.erase(list.missingColumns.begin());
        return list;
    }
    const auto index = HeaderIndex(records.front());
    for (Column required : {kLocation, kFrequency}) {
        // Location is required only when options.locations is set.
        if (!index[required] && (required != kLocation || options.locations))
            list.missingColumns.emplace_back(kChannelCsvColumns[required]);
    }
    // A list lacking a required column is returned with recognised left false and no rows read.
    if (!list.missingColumns.empty())
        return list;
    list.recognised = true;

    std::set<int> taken;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const RowReader row{index, records[r]};
        const std::string written(TrimBlanks(row.Field(kLocation)));
        // The refusal starts as a bad location carrying the location text as written; later
        // failures replace its reason and value.
        CsvRefusal refusal{records[r].line, written, CsvRefusalReason::Location, written};
        int location = 0;
        if (options.locations) {
            const auto parsed = ParseLocation(row.Field(kLocation));
            if (!parsed) {
                list.refused.push_back(refusal);
                continue;
            }
            location = *parsed;
            // The first accepted row keeps a location. A refused row does not claim it, since a
            // location is only taken after ReadRow succeeds.
            if (taken.count(location) != 0) {
                refusal.reason = CsvRefusalReason::DuplicateLocation;
                list.refused.push_back(refusal);
                continue;
            }
        }
        const RowResult result = ReadRow(row, options);
        if (!result.values) {
            refusal.reason = result.reason;
            refusal.value = result.value;
            list.refused.push_back(refusal);
            continue;
        }
        // Without locations, every row has location 0, which is never checked.
        taken.insert(location);
        list.channels.push_back({records[r].line, location, *result.values});
    }
    return list;
}

bool LooksLikeChannelsCsv(std::string_view text) {
    const auto header = HeaderLine(text, ListDelimiter(text));
    if (!header)
        return false;
    const auto index = HeaderIndex(*header);
    // Both Location and Frequency must name a header column.
    return index[kLocation] && index[kFrequency];
}

CsvChannelList ImportChannelsCsv(std::string_view text, MemoryImage& image,
                                 const BandLimits& band) {
    // Reads with the band checked and locations required, then writes each accepted channel over
    // its location; refused rows change nothing in the image.
    CsvChannelList list = ReadChannelsCsv(text, {&band, true});
    for (const CsvChannel& channel : list.channels)
        WriteChannelValues(image, channel.location, channel.values);
    return list;
}

} // namespace qx418
