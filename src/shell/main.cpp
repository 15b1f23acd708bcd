// qx418: the desktop program for the QX418 hand-held radio.
//
//   qx418 [FILE.pgm]     start with a new document, or with the named file
//   qx418 --demo         start with a simulated radio on COM1 to try reading
//                        and writing without a cable; QX418_DEMO_RADIO=internal
//                        runs it inside the program instead of as qx418-sim

#include "platform/profile.h"
#include "shell/accessibility_setup.h"
#include "shell/demo_radio.h"
#include "shell/demo_radio_port.h"
#include "shell/document_prompts.h"
#include "shell/file_names.h"
#include "shell/main_frame.h"
#include "shell/qt_message_box.h"
#include "shell/quit_on_termination.h"
#include "shell/startup_report.h"
#include "shell/wavet_app.h"
#include "text/program_dir.h"

#include <QApplication>
#include <QSettings>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QString::fromLatin1(qx418::CWavetApp::kCompanyKey));
    QApplication::setApplicationName(QString::fromLatin1(qx418::CWavetApp::kApplicationName));
    // Lets the desktop match the window to the installed menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.qx418.programmer"));
    qx418::InstallAccessibility();

    // QApplication has taken its own options out of argv; the rest are
    // ours, file names kept byte for byte.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(qx418::FileNameFromBytes(argv[i]));
    const bool demo = arguments.removeAll(QStringLiteral("--demo")) > 0;

    qx418::QtMessageBox messages;
    qx418::QtDocumentPrompts prompts;
    QSettings userSettings;
    const qx418::ProgramFolders folders = qx418::LocateProgramFolders();
    // The start-up message about setting.ini is fixed; the reason goes to
    // the terminal for whoever started the program from one.
    if (!folders.problem.empty())
        std::fprintf(stderr, "qx418: %s\n", folders.problem.c_str());

    // The simulated radio must stand before the first port is opened, and it
    // ends with the program, which works on its scratch program directory.
    qx418::DemoRadio demoRadio;
    std::filesystem::path programDir = folders.programDir;
    if (demo) {
        QString error;
        const qx418::DemoRadio::Kind kind =
            qx418::DemoRadio::ChooseKind(qEnvironmentVariable("QX418_DEMO_RADIO"));
        if (!demoRadio.Start(QApplication::applicationDirPath(), folders.programDir, &error,
                             kind)) {
            std::fprintf(stderr, "qx418: the demo radio did not start: %s\n", qPrintable(error));
            return 1;
        }
        programDir = demoRadio.ProgramDir();
        // Ended from outside, the program still removes its scratch folder.
        qx418::QuitOnTermination();
    }

    qx418::CWavetApp app({programDir, QLocale::system(), &messages, &prompts, &userSettings,
                          folders.dataDir, demoRadio.Port()});
    if (!app.InitInstance(arguments))
        return 1;
    messages.SetParent(app.MainFrame());
    prompts.SetParent(app.MainFrame());
    qx418::ReportStartupWhenShown(app.MainFrame());
    return QApplication::exec();
}
