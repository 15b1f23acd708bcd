// The yardsticks for the desktop program's start-up time and memory: a
// 900 x 650 main window, empty, or (with --text) with a menu bar, a status
// bar and a label, the smallest window that pays for fonts and text layout
// as every real program does.

#include "shell/startup_report.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <cstring>

namespace {

void AddText(QMainWindow& window) {
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open..."));
    file->addAction(QStringLiteral("E&xit"));
    window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.setCentralWidget(new QLabel(QStringLiteral("Frequency Range 400-480MHz")));
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0)
        AddText(window);
    window.resize(900, 650);
    window.show();
    qx418::ReportStartupWhenShown(&window);
    return QApplication::exec();
}
