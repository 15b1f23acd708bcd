// The settings-file reader and the one-key rewrite against arbitrary files and
// names. Input: section NUL key NUL value NUL, then the file's bytes (without
// three NULs the whole input is the file and the names are [setup] com=3).
// Properties:
// - a lookup never returns more than its buffer holds, and a smaller buffer
//   gives a prefix of what a larger one gives;
// - a rewrite that is accepted changes that one key only: it reads back as
//   written, every other key of the file reads as before, only that key's
//   line is replaced (or it is added, with its section header when the
//   section is new), a byte-order mark stays, and no temporary file is left;
// - a refused rewrite leaves the file as it was.
#include "fuzz_support.h"
#include "platform/file_io.h"
#include "platform/ini_text.h"
#include "platform/profile.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace qx418;
namespace fs = std::filesystem;

struct Input {
    std::string section = "setup";
    std::string key = "com";
    std::string value = "3";
    std::string text;
};

Input Split(std::string_view data) {
    Input in;
    std::string* fields[] = {&in.section, &in.key, &in.value};
    std::size_t pos = 0;
    for (std::string* field : fields) {
        const std::size_t nul = data.find('\0', pos);
        if (nul == std::string_view::npos) {
            in = Input{};
            in.text = data;
            return in;
        }
        *field = data.substr(pos, nul - pos);
        pos = nul + 1;
    }
    in.text = data.substr(pos);
    return in;
}

struct Entry {
    std::string section;
    std::string key;
};

// Every key line of the text with the section it stands in.
std::vector<Entry> Entries(std::string_view text) {
    std::vector<Entry> entries;
    std::string section;
    IniLines lines(StripByteOrderMark(text));
    for (IniLine line; lines.Next(line);) {
        if (line.kind == IniLine::Section)
            section = line.name;
        else if (line.kind == IniLine::Key)
            entries.push_back({section, std::string(line.name)});
    }
    return entries;
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> result;
    IniLines lines(text);
    for (IniLine line; lines.Next(line);)
        result.push_back(text.substr(line.begin, line.end - line.begin));
    return result;
}

// The lines of `before` and `after` that lie between their longest common
// start and their longest common end: what was removed and what was added.
std::pair<std::size_t, std::size_t> LinesChanged(std::string_view before, std::string_view after) {
    const auto old = Lines(before);
    const auto now = Lines(after);
    const std::size_t shorter = std::min(old.size(), now.size());
    std::size_t head = 0;
    while (head < shorter && old[head] == now[head])
        ++head;
    std::size_t tail = 0;
    while (head + tail < shorter && old[old.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    return {old.size() - head - tail, now.size() - head - tail};
}

std::string_view Trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// A name the file can hold as it stands: one the reader finds again.
bool PlainName(std::string_view name) {
    return !name.empty() && Trimmed(name) == name;
}

void CheckLookups(const Input& in, const fs::path& file) {
    const std::string full = ReadProfileString(in.section, in.key, "default", 4096, file);
    FUZZ_REQUIRE(full.size() <= 4095);
    for (const std::size_t buffer :
         {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{30}}) {
        const std::string cut = ReadProfileString(in.section, in.key, "default", buffer, file);
        FUZZ_REQUIRE(cut.size() + 1 <= std::max<std::size_t>(buffer, 1));
        FUZZ_REQUIRE(full.starts_with(cut));
    }
    ReadProfileInt(in.section, in.key, -1, file);
}

void CheckRewrite(const Input& in, const fs::path& file) {
    const std::vector<Entry> entries = Entries(in.text);
    if (!WriteProfileString(in.section, in.key, in.value, file)) {
        FUZZ_REQUIRE(ReadWholeFile(file) == in.text);
        return;
    }
    const std::string after = ReadWholeFile(file).value_or("");
    // One key line replaced, or one added (with its section header when the
    // section is new).
    const auto [removed, added] = LinesChanged(in.text, after);
    FUZZ_REQUIRE(removed <= 1);
    FUZZ_REQUIRE(added <= (removed == 1 ? 1u : 2u));
    FUZZ_REQUIRE(StripByteOrderMark(in.text).size() == in.text.size() ||
                 StripByteOrderMark(after).size() != after.size());
    FUZZ_REQUIRE(
        std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()) == 1);

    const bool writtenKey = PlainName(in.section) && PlainName(in.key);
    if (writtenKey) {
        const auto read = FindIniValue(after, in.section, in.key);
        FUZZ_REQUIRE(read.has_value());
        FUZZ_REQUIRE(*read == Unquote(Trimmed(in.value)));
    }
    // The reader trims names, so a key written with blanks around it stands
    // for the trimmed name: a key of that name before any section header
    // reads as the new one once a "[]" section is added.
    for (const Entry& e : entries) {
        if (EqualNoCase(e.section, Trimmed(in.section)) && EqualNoCase(e.key, Trimmed(in.key)))
            continue;
        FUZZ_REQUIRE(FindIniValue(after, e.section, e.key) ==
                     FindIniValue(in.text, e.section, e.key));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Input in = Split(std::string_view(reinterpret_cast<const char*>(data), size));
    // The rewrite is checked in a folder of its own so leftovers show.
    static const fs::path folder = fuzz::Scratch() / "profile";
    fs::remove_all(folder);
    fs::create_directory(folder);
    const fs::path file = folder / "setting.ini";
    fuzz::Scratch().Write("profile/setting.ini", in.text);

    CheckLookups(in, file);
    CheckRewrite(in, file);
    return 0;
}
