// The application's Setting commands: the port, the language, and the switch
// that has every write read back.

#include "link/port_dialog.h"
#include "link/write_verification.h"
#include "res/command_ids.h"
#include "shell/language_dialog.h"
#include "shell/main_frame.h"
#include "shell/wavet_app.h"

#include <QAction>

namespace qx418 {

void CWavetApp::RegisterSettingCommands() {
    CMainFrame& frame = *frame_;
    frame.SetCommandHandler(ID_SETTING_PORT, [this] { OnSettingPort(); });
    frame.SetCommandHandler(ID_SETTING_LANGUAGE, [this] { OnSettingLanguage(); });
    frame.SetCommandHandler(ID_VERIFY_AFTER_WRITE, [this] { OnVerifyAfterWriting(); });
    frame.CommandAction(ID_VERIFY_AFTER_WRITE)
        ->setChecked(write_verification::Enabled(settingsPath_));
}

void CWavetApp::OnSettingPort() {
    CMainFrame* frame = frame_.get();
    PortDialog dialog(
        {*port_, settingsPath_, language_, [frame](int port) { frame->ShowPort(port); }}, frame);
    dialog.exec();
}

void CWavetApp::OnSettingLanguage() {
    CLanguageDialog dialog(language_, Folders(), settingsPath_, frame_.get());
    dialog.onLanguageChosen = [this](const std::filesystem::path& path) { SetLanguagePath(path); };
    dialog.onApply = [this] { ApplyLanguage(); };
    dialog.exec();
}

// The check mark always shows what setting.ini holds, also when the file
// could not be written.
void CWavetApp::OnVerifyAfterWriting() {
    write_verification::SetEnabled(settingsPath_, !write_verification::Enabled(settingsPath_));
    frame_->CommandAction(ID_VERIFY_AFTER_WRITE)
        ->setChecked(write_verification::Enabled(settingsPath_));
}

} // namespace qx418
