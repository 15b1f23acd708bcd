/*
 * Answers the folder and locale questions on Windows from the shell's known folders, the module
 * file name and the display language.
 */
#include "platform/user_folders.h"

#include <windows.h>
// windows.h first: the shell's headers build on it.
#include <knownfolders.h>
#include <shlobj.h>

namespace qx418 {

namespace fs = std::filesystem;

namespace {

fs::path KnownFolder(REFKNOWNFOLDERID id) {
    // The buffer is freed even on failure, which leaves the folder empty.
    PWSTR path = nullptr;
    fs::path folder;
    if (::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path) == S_OK)
        folder = path;
    ::CoTaskMemFree(path);
    return folder;
}

} // namespace

fs::path ExecutableFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // A result equal to the buffer size means truncation, so the buffer doubles and the call
        // repeats; 0 falls back to the working folder.
        const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) {
            std::error_code ec;
            return fs::current_path(ec);
        }
        if (n < path.size()) {
            path.resize(n);
            return fs::path(path).parent_path();
        }
        path.resize(path.size() * 2);
    }
}

fs::path InstalledDataFolder(const fs::path& executableDir) {
    return executableDir / "data";
}

fs::path UserConfigHome() {
    return KnownFolder(FOLDERID_RoamingAppData);
}

fs::path UserHomeFolder() {
    return KnownFolder(FOLDERID_Profile);
}

fs::path UserDataHome() {
    return KnownFolder(FOLDERID_LocalAppData);
}

bool UserLocaleIsChinaChinese() {
    // Any other language or Chinese sublanguage gives false.
    return ::GetUserDefaultUILanguage() == MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);
}

} // namespace qx418
