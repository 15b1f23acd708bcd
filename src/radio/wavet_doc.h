#pragma once

#include "platform/file_io.h"
#include "radio/band_limits.h"
#include "radio/memory_image.h"
#include "radio/program_file.h"
#include "radio/undo_history.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qx418 {

class LanguageTable;
class MessageBoxService;

// How a file operation of the document ended. Failures of the file system
// carry the reason for the caller to show (FileErrorText); the document is
// then as it was before the call.
enum class FileStatus {
    Ok,
    Cancelled,      // the user answered Cancel to a confirmation
    WrongSignature, // not a program data file; the user has been told
    OpenFailed,     // the file could not be opened or read
    WriteFailed,    // the file could not be written
};

struct FileResult {
    FileStatus status = FileStatus::Ok;
    FileError error;
    // A file opened although it is shorter than a program data file; the
    // user has been told, and the document is marked modified.
    bool incomplete = false;
    // A file opened although it is longer than a program data file: the
    // bytes past 1072 were ignored, and the user has been told.
    bool oversized = false;
    bool ok() const { return status == FileStatus::Ok; }
};

// The one document of the program: the radio image, the 48-byte header of the
// program data file (ProgramFile) it came from, and the band limits derived
// from the image's band code through setting.ini. The header travels with
// the document, so a loaded file is saved back byte for byte.
//
// Every question goes through the message-box service with texts from the
// language table. Views register a listener and are told to refresh whenever
// the whole image changed.
class CWavetDoc {
public:
    // The range a new document is made for (dataN of setting.ini).
    static constexpr int kNewDocumentRange = 2;

    using Header = ProgramFile::Header;
    using ViewListener = std::function<void()>;

    // The language table and message service must outlive the document.
    CWavetDoc(const LanguageTable& language, MessageBoxService& messages,
              std::filesystem::path settingsPath);

    CWavetDoc(const CWavetDoc&) = delete;
    CWavetDoc& operator=(const CWavetDoc&) = delete;

    // --- Contents ---------------------------------------------------------
    MemoryImage& Image() { return image_; }
    const MemoryImage& Image() const { return image_; }
    const Header& GetHeader() const { return header_; }
    const BandLimits& GetBandLimits() const { return limits_; }
    const std::filesystem::path& SettingsPath() const { return settingsPath_; }

    // The signature into header bytes 0..29, every image byte 0xFF. Header
    // bytes 30..47 stay: a band change keeps what a loaded file held there.
    void DeleteContents();

    // --- Bands ------------------------------------------------------------
    int FindBandIndex() const;
    void UpdateBandLimits();
    // Band code of range n, limits, image defaults (no question, no clearing).
    void SelectBand(int n);
    // The user picked range n in the range list. The range already selected
    // changes nothing; another asks first (every channel is lost), then
    // starts from an empty image of that band. True when the band changed;
    // on false the list should show FindBandIndex() again.
    bool ChangeBand(int n);

    // A complete image read from the radio replaces the current one; the
    // limits follow its band at once so typed frequencies are checked
    // against the radio's own band. The read is the undo step `stepName`,
    // and what was read is the state the document is compared with from now
    // on (see IsModified). The caller then updates the views (with the menu
    // texts, as after a language change).
    void AdoptRadioImage(const MemoryImage& image, std::string stepName = {});

    // Rules every image must keep before the program works with it (the
    // application gives the radio's scan rules). An image that enters the
    // document (new document, band change, a file, a read) is brought under
    // them before it becomes the state compared with; the views then only
    // show it. Without rules the document holds every byte as it came.
    void SetIntakeRules(std::function<void(MemoryImage&)> rules);

    // --- Document life ----------------------------------------------------
    // File > New and start-up. Asks IDS_WARN_CLEAR, except for the first
    // new document of this object (see SilentNewPending); Cancel returns
    // false and leaves the document untouched. Otherwise makes the new,
    // untitled, unmodified document of range 2 and updates the views.
    bool OnNewDocument();
    // True until the first OnNewDocument or OpenDocumentFile.
    bool SilentNewPending() const { return silentNewPending_; }

    // Loads a program data file into the document. On success the document
    // holds the file's header and image, has its path and is unmodified. A
    // file with another signature is refused with IDS_WARN_LOAD and, like a
    // file that cannot be read, leaves the document exactly as it was
    // (contents, path, modified flag), so a later save cannot overwrite the
    // foreign file. A file shorter than 1072 bytes loads what it holds, the
    // missing bytes erased (0xFF); the user is told with
    // IDS_FILE_INCOMPLETE and the document is marked modified.
    FileResult OpenFile(const std::filesystem::path& path);

    // The application's open path. A new document would be wholly replaced
    // by the file, so none is made: OpenFile replaces the document only once
    // the file has been read, and a failed open keeps the one that was open.
    FileResult OpenDocumentFile(const std::filesystem::path& path);

    // File > Save on a document that has a path: IDS_WARN_SAVE + path,
    // OK/Cancel. True to go on. A document without a path needs Save As and
    // is not asked.
    bool ConfirmSave();

    // The program data file of the document: its header and image.
    ProgramFile File() const { return {header_, image_}; }

    // Writes header and image to `path` through a temporary file beside it
    // that replaces the target only when complete, so a failed save never
    // leaves a half-written file. On success the document takes the path and
    // is unmodified; on failure nothing of the document changes.
    FileResult SaveFile(const std::filesystem::path& path);

    // File > Save: confirmation, then SaveFile(path). Only for a document
    // with a path; the caller runs Save As (SaveFile with the chosen name)
    // when HasPath() is false.
    FileResult Save();

    const std::filesystem::path& GetPathName() const { return path_; }
    bool HasPath() const { return !path_.empty(); }
    void SetPathName(std::filesystem::path path) { path_ = std::move(path); }

    // The document differs from what it was last saved to, loaded from or
    // read from (header bytes included): nothing sets this by hand, so an
    // edit that reaches the bytes cannot forget it, and undoing back to that
    // state clears it. A file cut short is modified until saved whole.
    bool IsModified() const;
    // The document as it stands is taken as what the file on disk holds.
    void MarkSaved();

    // --- Undo -------------------------------------------------------------
    // Every change the user makes in the program is one step of the history,
    // named for the Edit menu. New and Open start a fresh history; Save and
    // a read mark the state compared with.
    const UndoHistory& History() const { return history_; }
    // Records the user action just finished as the step `name`. No step when
    // the action changed no byte.
    bool RecordStep(std::string name);
    // Take back or do again one step: header, image, band limits and every
    // view follow, and the document is modified unless it is back at the
    // state last saved, loaded or read. False when there was nothing to do.
    bool Undo();
    bool Redo();

    // --- Views ------------------------------------------------------------
    // Returns a handle for RemoveViewListener.
    int AddViewListener(ViewListener listener);
    void RemoveViewListener(int handle);
    void UpdateAllViews();

private:
    void MakeNewDocument();
    void TakeIn();
    void ShowHistoryState(const ProgramFile& state);

    const LanguageTable& language_;
    MessageBoxService& messages_;
    std::filesystem::path settingsPath_;
    // The first new document of this object, the one the program starts
    // with, is made without asking: there is nothing yet the question would
    // protect. That first OnNewDocument, or any open, ends it.
    bool silentNewPending_ = true;
    // The caption of the document's own messages: the window's name.
    std::string Caption() const;

    Header header_{};
    MemoryImage image_;
    BandLimits limits_;
    std::filesystem::path path_;
    std::function<void(MemoryImage&)> intakeRules_;
    UndoHistory history_;

    std::vector<std::pair<int, ViewListener>> listeners_;
    int nextListener_ = 1;
};

} // namespace qx418
