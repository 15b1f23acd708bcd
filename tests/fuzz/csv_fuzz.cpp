// The channel-list importer against arbitrary text. Properties:
// - text without the layout's header is not read at all;
// - every row an import takes names a channel 1..16 no other row took, and its
//   frequencies lie in the document's band;
// - the import stores exactly the rows taken: each named channel then reads
//   back as its row, every other byte of the image stays as it was;
// - the image after the import exports to a list that reads back without a
//   refusal to the same channels.
#include "fuzz_support.h"
#include "radio/channel_csv.h"
#include "radio/channel_values.h"
#include "radio/csv_text.h"
#include "radio/memory_image.h"

#include <bitset>
#include <cstdint>
#include <string_view>

namespace {

using namespace qx418;

const BandLimits kBand{40000000, 48000000};

// A document of the 400-480 MHz range with two channels in use.
MemoryImage BaseImage() {
    MemoryImage image;
    image.SetBandCode({0x00, 0x40, 0x00, 0x48});
    image.ApplyDefaults();
    ChannelValues simplex;
    simplex.rx = simplex.tx = 44600625;
    simplex.rxTone = simplex.txTone = 8;
    WriteChannelValues(image, 2, simplex);
    ChannelValues repeater;
    repeater.rx = 43950000;
    repeater.tx = 43190000;
    repeater.busyLock = 1;
    WriteChannelValues(image, 9, repeater);
    return image;
}

bool InBand(const std::optional<std::uint32_t>& f) {
    return !f || (static_cast<std::int64_t>(*f) >= kBand.lower &&
                  static_cast<std::int64_t>(*f) <= kBand.upper);
}

void CheckParse(std::string_view text) {
    int line = 1;
    for (const TextRecord& record : ParseDelimitedText(text, ',')) {
        FUZZ_REQUIRE(record.line >= line);
        line = record.line;
    }
}

void CheckRecognised(const CsvChannelList& list) {
    if (!list.recognised) {
        FUZZ_REQUIRE(list.channels.empty() && list.refused.empty());
        FUZZ_REQUIRE(!list.missingColumns.empty());
    }
}

// The channels the rows of an import name.
std::bitset<MemoryImage::kChannelCount + 1> CheckImportList(const CsvChannelList& list) {
    CheckRecognised(list);
    std::bitset<MemoryImage::kChannelCount + 1> named;
    for (const CsvChannel& channel : list.channels) {
        FUZZ_REQUIRE(channel.location >= 1 && channel.location <= MemoryImage::kChannelCount);
        FUZZ_REQUIRE(!named.test(channel.location));
        named.set(channel.location);
        FUZZ_REQUIRE(channel.values.rx.has_value());
        FUZZ_REQUIRE(InBand(channel.values.rx) && InBand(channel.values.tx));
    }
    return named;
}

void CheckImport(std::string_view text) {
    const MemoryImage before = BaseImage();
    MemoryImage image = before;
    const CsvChannelList list = ImportChannelsCsv(text, image, kBand);
    const auto named = CheckImportList(list);

    for (const CsvChannel& channel : list.channels)
        FUZZ_REQUIRE(ReadChannelValues(image, channel.location) == channel.values);
    // Channel n is block n of the image; block 0 and blocks past the
    // channels hold the radio's settings.
    for (int block = 0; block < MemoryImage::kBlockCount; ++block) {
        if (block >= 1 && block <= MemoryImage::kChannelCount && named.test(block))
            continue;
        FUZZ_REQUIRE(image.GetBlock(block) == before.GetBlock(block));
    }

    const CsvChannelList again = ReadChannelsCsv(ExportChannelsCsv(image), {&kBand, true});
    FUZZ_REQUIRE(again.recognised);
    FUZZ_REQUIRE(again.refused.empty());
    for (const CsvChannel& channel : again.channels)
        FUZZ_REQUIRE(channel.values == ReadChannelValues(image, channel.location));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckParse(text);
    // As a paste reads it: rows in order, without locations or band.
    const CsvChannelList pasted = ReadChannelsCsv(text, {nullptr, false});
    CheckRecognised(pasted);
    for (const CsvChannel& channel : pasted.channels)
        FUZZ_REQUIRE(channel.location == 0);
    CheckImport(text);
    return 0;
}
