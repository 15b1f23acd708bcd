#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qx418 {

// The active language file ("english.lang", "chinese.lang", ... in the program
// directory). Every text the program shows is looked up here by key, and every
// lookup sees the file as it stands, so an edited file takes effect at once.
// The decoded file is kept and read again only when its stamp (inode, size,
// change times) differs from the one it was read under. Texts are returned as
// UTF-8; a file that is not valid UTF-8 is read as GB18030, as saved by
// Chinese editors. Copies share the kept file; lookups may come from any
// thread.
class LanguageTable {
public:
    LanguageTable();
    explicit LanguageTable(std::filesystem::path file);

    const std::filesystem::path& Path() const { return file_; }
    void SetPath(std::filesystem::path file) { file_ = std::move(file); }

    // [String] key with "\n" and "\t" turned into line break and tab;
    // "Not Found" when the key or the file is missing.
    std::string LookupString(const std::string& key) const;

    // [Resource] text for a dialog or control id; nothing when the key is
    // missing or empty (the template text stays).
    std::optional<std::string> LookupResource(int id) const;

    // [ChText] IDS_ChText<column>; nothing when missing.
    std::optional<std::string> ChText(int column) const;

    // The items of a list section ("ScanType", "VoiceAnnunciation",
    // "TestData"): keys "0", "1", ... up to the first missing or empty one.
    std::vector<std::string> ReadList(const std::string& section) const;

    // [Face] disp: the language's own name for the language dialog, "-----"
    // when missing.
    std::string DisplayName() const;

    // [Face] locale: the locale whose translations of the toolkit's own
    // texts (standard buttons, file and print dialogs) go with this
    // language, such as "zh_CN"; empty when missing.
    std::string LocaleName() const;

    // The decoded file and the index of its values (defined with the table).
    struct Entries;

private:
    struct Cache;
    // The decoded file with its index, or nothing when it cannot be read.
    std::shared_ptr<const Entries> Text() const;

    std::filesystem::path file_;
    std::shared_ptr<Cache> cache_;
};

} // namespace qx418
