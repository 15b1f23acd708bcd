// An empty 900 x 650 main window and nothing else: the yardstick for the
// desktop program's start-up time and memory.

#include "shell/startup_report.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(900, 650);
    window.show();
    qx418::ReportStartupWhenShown(&window);
    return QApplication::exec();
}
