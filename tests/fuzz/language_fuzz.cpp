// The language table and the text decoding under it against arbitrary files
// in any encoding. Properties:
// - every text a lookup returns is valid UTF-8 and within its length limit;
// - a looked-up string keeps no "\n" or "\t" escape;
// - a list holds only non-empty items, never more than the file has keys;
// - in a file that is valid UTF-8, a resource text is what the settings-file
//   reader finds for it;
// - decoding leaves valid UTF-8 unchanged and makes anything else valid;
//   the cutting helpers never cut past the text or inside a character.
#include "fuzz_support.h"
#include "platform/ini_text.h"
#include "platform/text_encoding.h"
#include "text/language_table.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace qx418;

constexpr std::size_t kMaxLookups = 24;

std::size_t CharCount(std::string_view utf8) {
    std::size_t n = 0;
    for (const char c : utf8)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

void RequireText(std::string_view text, std::size_t maxChars) {
    FUZZ_REQUIRE(IsValidUtf8(text));
    FUZZ_REQUIRE(CharCount(text) <= maxChars);
}

struct Entry {
    std::string section;
    std::string key;
};

std::vector<Entry> Entries(std::string_view text, std::size_t& keyLines) {
    std::vector<Entry> entries;
    std::string section;
    keyLines = 0;
    IniLines lines(text);
    for (IniLine line; lines.Next(line);) {
        if (line.kind == IniLine::Section) {
            section = line.name;
        } else if (line.kind == IniLine::Key) {
            ++keyLines;
            if (entries.size() < kMaxLookups)
                entries.push_back({section, std::string(line.name)});
        }
    }
    return entries;
}

void CheckDecoding(std::string_view bytes, const std::string& decoded) {
    FUZZ_REQUIRE(IsValidUtf8(decoded));
    if (IsValidUtf8(bytes))
        FUZZ_REQUIRE(decoded == bytes);
    for (const std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{7}, bytes.size()}) {
        const std::size_t prefix = Utf8PrefixOfChars(decoded, n);
        FUZZ_REQUIRE(prefix <= decoded.size());
        FUZZ_REQUIRE(IsValidUtf8(std::string_view(decoded).substr(0, prefix)));
        FUZZ_REQUIRE(CharCount(std::string_view(decoded).substr(0, prefix)) <= n);
        const std::size_t cut = Utf8SafeCut(decoded, n);
        FUZZ_REQUIRE(decoded.size() <= n ? cut == decoded.size() : cut <= n);
        FUZZ_REQUIRE(IsValidUtf8(std::string_view(decoded).substr(0, cut)));
        const std::size_t rawCut = Utf8SafeCut(bytes, n);
        FUZZ_REQUIRE(bytes.size() <= n ? rawCut == bytes.size() : rawCut <= n);
    }
}

// `decoded` is the file as the table reads it when `exact` is set (a file that
// is valid UTF-8), so its lookups must find what the settings-file reader
// finds there.
void CheckLookups(const LanguageTable& table, const std::vector<Entry>& entries,
                  std::size_t keyLines, std::string_view decoded, bool exact) {
    std::set<std::string> lists = {"ScanType", "VoiceAnnunciation", "TestData"};
    for (const Entry& e : entries) {
        lists.insert(e.section);
        if (EqualNoCase(e.section, "String")) {
            const std::string text = table.LookupString(e.key);
            RequireText(text, 999);
            FUZZ_REQUIRE(text.find("\\n") == std::string::npos);
            FUZZ_REQUIRE(text.find("\\t") == std::string::npos);
        }
        int id = 0;
        const char* end = e.key.data() + e.key.size();
        if (EqualNoCase(e.section, "Resource") &&
            std::from_chars(e.key.data(), end, id).ptr == end) {
            const auto text = table.LookupResource(id);
            if (text) {
                RequireText(*text, 1023);
                FUZZ_REQUIRE(!text->empty());
            }
            if (exact && std::to_string(id) == e.key) {
                const auto found = FindIniValue(decoded, "Resource", e.key);
                std::optional<std::string> expected;
                if (found && !found->empty())
                    expected = std::string(found->substr(0, Utf8PrefixOfChars(*found, 1023)));
                FUZZ_REQUIRE(text == expected);
            }
        }
    }
    FUZZ_REQUIRE(table.LookupString("IDS_NOT_IN_ANY_FILE") == "Not Found");
    for (int column = 0; column < 16; ++column) {
        if (const auto text = table.ChText(column))
            RequireText(*text, 29);
    }
    for (const std::string& section : lists) {
        const std::vector<std::string> items = table.ReadList(section);
        FUZZ_REQUIRE(items.size() <= keyLines);
        for (const std::string& item : items) {
            RequireText(item, 29);
            FUZZ_REQUIRE(!item.empty());
        }
    }
    RequireText(table.DisplayName(), 99);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string decoded = ToUtf8(StripByteOrderMark(bytes));
    CheckDecoding(StripByteOrderMark(bytes), decoded);

    const LanguageTable table(fuzz::Scratch().Write("fuzz.lang", bytes));
    std::size_t keyLines = 0;
    const std::vector<Entry> entries = Entries(decoded, keyLines);
    CheckLookups(table, entries, keyLines, decoded, IsValidUtf8(bytes));
    return 0;
}
