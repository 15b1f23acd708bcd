#include "radio/wavet_doc.h"

#include "platform/message_box.h"
#include "radio/frequency_ranges.h"
#include "radio/program_file_notice.h"
#include "text/language_table.h"

#include <algorithm>
#include <cerrno>

namespace qx418 {

CWavetDoc::CWavetDoc(const LanguageTable& language, MessageBoxService& messages,
                     std::filesystem::path settingsPath)
    : language_(language), messages_(messages), settingsPath_(std::move(settingsPath)) {
    DeleteContents();
}

void CWavetDoc::DeleteContents() {
    std::copy(ProgramFile::kSignature.begin(), ProgramFile::kSignature.end(), header_.begin());
    image_.Fill(0xFF);
}

int CWavetDoc::FindBandIndex() const {
    return qx418::FindBandIndex(image_, settingsPath_);
}

void CWavetDoc::UpdateBandLimits() {
    limits_ = ComputeBandLimits(image_, settingsPath_);
}

void CWavetDoc::SelectBand(int n) {
    limits_ = qx418::SelectBand(image_, n, settingsPath_);
}

bool CWavetDoc::ChangeBand(int n) {
    if (n == FindBandIndex()) {
        return false;
    }
    if (messages_.Show(language_.LookupString("IDS_CONFIRM_FREQ"),
                       language_.LookupString("IDS_CONFIRM"), MbButtons::OkCancel,
                       MbIcon::Exclamation) != MbResult::Ok) {
        return false;
    }
    DeleteContents();
    SelectBand(n);
    TakeIn();
    UpdateAllViews();
    return true;
}

void CWavetDoc::AdoptRadioImage(const MemoryImage& image, std::string stepName) {
    image_ = image;
    TakeIn();
    UpdateBandLimits();
    history_.Record(std::move(stepName), File());
    // The radio holds what was read (and the backup beside it): the
    // document differs from it only once it is edited.
    history_.MarkSaved();
}

void CWavetDoc::SetIntakeRules(std::function<void(MemoryImage&)> rules) {
    intakeRules_ = std::move(rules);
}

void CWavetDoc::TakeIn() {
    if (intakeRules_)
        intakeRules_(image_);
}

bool CWavetDoc::IsModified() const {
    return !history_.IsSaved(File());
}

void CWavetDoc::MarkSaved() {
    // A change no step recorded is in the saved state now: undo starts from
    // what was saved.
    history_.AmendCurrent(File());
    history_.MarkSaved();
}

void CWavetDoc::MakeNewDocument() {
    // A new document does not carry what a previously loaded file held
    // behind the signature.
    header_.fill(0);
    DeleteContents();
    path_.clear();
    SelectBand(kNewDocumentRange);
    TakeIn();
}

bool CWavetDoc::OnNewDocument() {
    if (silentNewPending_) {
        silentNewPending_ = false;
    } else if (messages_.Show(language_.LookupString("IDS_WARN_CLEAR"),
                              language_.LookupString("IDS_PROMPT"), MbButtons::OkCancel,
                              MbIcon::Exclamation) != MbResult::Ok) {
        // The user keeps the document as it is: nothing of it changes.
        return false;
    }
    MakeNewDocument();
    history_.Reset(File());
    UpdateAllViews();
    return true;
}

FileResult CWavetDoc::OpenFile(const std::filesystem::path& path) {
    const ProgramFile::Loaded loaded = ProgramFile::Load(path);
    if (loaded.fit == ProgramFile::Fit::Unreadable)
        return {FileStatus::OpenFailed, loaded.error};
    if (!loaded.Taken()) {
        // Adopting the foreign file under its name would let the next Save
        // overwrite it with an empty image; the document stays as it was.
        AnnounceLoadedFile(loaded, path, language_, messages_, Caption());
        return {FileStatus::WrongSignature, {}};
    }
    header_ = loaded.file.header;
    image_ = loaded.file.image;
    path_ = path;
    TakeIn();
    UpdateBandLimits();
    history_.Reset(File());
    const bool incomplete = loaded.fit == ProgramFile::Fit::Short;
    // The erased settings and calibration are not what the file's author
    // saved: the document differs from its file until it is saved again.
    if (incomplete)
        history_.ForgetSaved();
    UpdateAllViews();
    // Told after the views show the file, before it can go to a radio.
    AnnounceLoadedFile(loaded, path, language_, messages_, Caption());
    return {FileStatus::Ok, {}, incomplete, loaded.fit == ProgramFile::Fit::Long};
}

std::string CWavetDoc::Caption() const {
    return language_.LookupString("IDS_WINDOWNAME");
}

FileResult CWavetDoc::OpenDocumentFile(const std::filesystem::path& path) {
    // Once a file has been asked for, File > New asks again.
    silentNewPending_ = false;
    return OpenFile(path);
}

bool CWavetDoc::ConfirmSave() {
    if (!HasPath()) {
        return true;
    }
    return messages_.Show(language_.LookupString("IDS_WARN_SAVE") + path_.string(),
                          language_.LookupString("IDS_PROMPT"), MbButtons::OkCancel,
                          MbIcon::Exclamation) == MbResult::Ok;
}

FileResult CWavetDoc::SaveFile(const std::filesystem::path& path) {
    if (FileError error = File().Save(path))
        return {FileStatus::WriteFailed, error};
    path_ = path;
    UpdateBandLimits();
    MarkSaved();
    return {};
}

FileResult CWavetDoc::Save() {
    if (!HasPath()) {
        return {FileStatus::WriteFailed, {FileProblem::Missing, ENOENT}};
    }
    if (!ConfirmSave()) {
        return {FileStatus::Cancelled, {}};
    }
    return SaveFile(path_);
}

bool CWavetDoc::RecordStep(std::string name) {
    return history_.Record(std::move(name), File());
}

bool CWavetDoc::Undo() {
    if (!history_.CanUndo())
        return false;
    ShowHistoryState(history_.Undo());
    return true;
}

bool CWavetDoc::Redo() {
    if (!history_.CanRedo())
        return false;
    ShowHistoryState(history_.Redo());
    return true;
}

void CWavetDoc::ShowHistoryState(const ProgramFile& state) {
    header_ = state.header;
    image_ = state.image;
    UpdateBandLimits();
    UpdateAllViews();
}

int CWavetDoc::AddViewListener(ViewListener listener) {
    const int handle = nextListener_++;
    listeners_.emplace_back(handle, std::move(listener));
    return handle;
}

void CWavetDoc::RemoveViewListener(int handle) {
    std::erase_if(listeners_, [handle](const auto& entry) { return entry.first == handle; });
}

void CWavetDoc::UpdateAllViews() {
    // A listener may register or remove listeners while it runs.
    const auto listeners = listeners_;
    for (const auto& [handle, listener] : listeners) {
        listener();
    }
}

} // namespace qx418
