#include "radio/wavet_doc.h"

#include "platform/file_io.h"
#include "platform/message_box.h"
#include "radio/frequency_ranges.h"
#include "text/language_table.h"
#include "text/text_format.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qx418 {

namespace {

// Reads at most `maxBytes` from the start of a regular file, whose whole
// length goes to `fileSize`. Anything else (a folder, a pipe, a device) is
// refused without waiting on it, and a file far larger than a program data
// file is not read beyond what is needed.
FileError ReadFilePrefix(const std::filesystem::path& path, std::size_t maxBytes,
                         std::vector<std::uint8_t>& out, std::uintmax_t& fileSize) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return FileError::FromErrno(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return S_ISDIR(st.st_mode) ? FileError{FileProblem::Folder, EISDIR}
                                   : FileError{FileProblem::NotAFile, 0};
    }
    fileSize = static_cast<std::uintmax_t>(st.st_size);
    out.resize(maxBytes);
    std::size_t done = 0;
    while (done < maxBytes) {
        const ssize_t n = ::read(fd, out.data() + done, maxBytes - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            return FileError::FromErrno(err);
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    out.resize(done);
    return {};
}

} // namespace

CWavetDoc::CWavetDoc(const LanguageTable& language, MessageBoxService& messages,
                     std::filesystem::path settingsPath)
    : language_(language), messages_(messages), settingsPath_(std::move(settingsPath)) {
    DeleteContents();
}

void CWavetDoc::DeleteContents() {
    std::copy(kSignature.begin(), kSignature.end(), header_.begin());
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
    SetModifiedFlag();
    UpdateAllViews();
    return true;
}

void CWavetDoc::AdoptRadioImage(const MemoryImage& image) {
    image_ = image;
    UpdateBandLimits();
}

void CWavetDoc::MakeNewDocument() {
    // A new document does not carry what a previously loaded file held
    // behind the signature.
    header_.fill(0);
    DeleteContents();
    path_.clear();
    modified_ = false;
    SelectBand(kNewDocumentRange);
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
    UpdateAllViews();
    history_.Reset(image_);
    return true;
}

FileResult CWavetDoc::OpenFile(const std::filesystem::path& path) {
    std::vector<std::uint8_t> data;
    std::uintmax_t fileSize = 0;
    if (FileError error = ReadFilePrefix(path, kFileSize + 1, data, fileSize))
        return {FileStatus::OpenFailed, error};
    // Bytes past the image belong to no field: they are ignored, and the
    // next save writes the file without them.
    const bool oversized = data.size() > kFileSize;
    data.resize(std::min(data.size(), kFileSize));
    const bool recognised =
        data.size() >= kSignatureCheckLength &&
        std::equal(kSignature.begin(), kSignature.begin() + kSignatureCheckLength, data.begin());
    if (!recognised) {
        // Adopting the foreign file under its name would let the next Save
        // overwrite it with an empty image; the document stays as it was.
        messages_.Show(language_.LookupString("IDS_WARN_LOAD"), Caption(), MbButtons::Ok,
                       MbIcon::Stop);
        return {FileStatus::WrongSignature, {}};
    }

    // A short file loads what it holds; what it lacks stays as DeleteContents
    // leaves it (the signature in the header, 0xFF in the image).
    header_.fill(0);
    DeleteContents();
    const std::size_t headerBytes = std::min(data.size(), kHeaderSize);
    std::copy_n(data.begin(), headerBytes, header_.begin());
    MemoryImage::Bytes bytes;
    bytes.fill(0xFF);
    if (data.size() > kHeaderSize)
        std::copy(data.begin() + kHeaderSize, data.end(), bytes.begin());
    image_.CopyIn(bytes);
    path_ = path;
    const bool incomplete = data.size() < kFileSize;
    // The erased settings and calibration are not what the file's author
    // saved: the document differs from its file until it is saved again.
    modified_ = incomplete;
    UpdateBandLimits();
    UpdateAllViews();
    history_.Reset(image_);
    if (incomplete) {
        // A damaged file must not pass for a good one: the user is told
        // before writing such an image to a radio.
        messages_.Show(FillPlaceholders(language_.LookupString("IDS_FILE_INCOMPLETE"),
                                        {path.string(), std::to_string(data.size())}),
                       Caption(), MbButtons::Ok, MbIcon::Exclamation);
    }
    if (oversized) {
        messages_.Show(FillPlaceholders(language_.LookupString("IDS_FILE_OVERSIZED"),
                                        {path.string(), std::to_string(std::max<std::uintmax_t>(
                                                            fileSize, kFileSize + 1))}),
                       Caption(), MbButtons::Ok, MbIcon::Exclamation);
    }
    return {FileStatus::Ok, {}, incomplete, oversized};
}

std::string CWavetDoc::Caption() const {
    return appName_.empty() ? language_.LookupString("IDS_WINDOWNAME") : appName_;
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

std::string CWavetDoc::NewFileBytes(const MemoryImage::Bytes& image) {
    std::string data(kSignature);
    data.resize(kHeaderSize, '\0');
    data.append(image.begin(), image.end());
    return data;
}

std::string CWavetDoc::FileBytes() const {
    std::string data(header_.begin(), header_.end());
    data.append(image_.Raw().begin(), image_.Raw().end());
    return data;
}

FileResult CWavetDoc::SaveFile(const std::filesystem::path& path) {
    if (FileError error = WriteFileAtomically(path, FileBytes()))
        return {FileStatus::WriteFailed, error};
    path_ = path;
    modified_ = false;
    UpdateBandLimits();
    history_.MarkSaved();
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
    return history_.Record(std::move(name), image_);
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

void CWavetDoc::ShowHistoryState(const MemoryImage& image) {
    image_ = image;
    UpdateBandLimits();
    modified_ = !history_.AtSavedState();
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
