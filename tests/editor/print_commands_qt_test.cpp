// The print commands of the main window reach the view's printing.

#include "res/command_ids.h"
#include "shell/main_frame.h"
#include "shell/shell_fixture.h"

#include <QPrinter>
#include <QTest>

namespace qx418 {
namespace {

class PrintCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void printCommandsAreEnabled() {
        test::ShellFixture f;
        CWavetApp& app = f.Start();
        QVERIFY(f.started);
        // Each of the four print command ids must be enabled on the started main window; a failure
        // prints the id that failed.
        for (int id :
             {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP})
            QVERIFY2(app.MainFrame()->IsCommandEnabled(id), qPrintable(QString::number(id)));
    }

    void printWithoutDialogWritesThePage() {
        test::ShellFixture f;
        CWavetApp& app = f.Start();
        QVERIFY(f.started);
        const QString pdf = test::ShellFixture::Q(f.dir / "page.pdf");
        // The printer is pointed at a PDF in the fixture's folder, so the direct print needs no
        // real printer and leaves a file to inspect.
        app.Printer().setOutputFormat(QPrinter::PdfFormat);
        app.Printer().setOutputFileName(pdf);
        // The direct print command prints without asking through a dialog.
        app.MainFrame()->ExecuteCommand(ID_FILE_PRINT_DIRECT);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file opens with the PDF header, so the command did reach the view's printing.
        QVERIFY(file.read(5) == "%PDF-");
        // No message box means no error was reported.
        QVERIFY(f.messages.shown().empty());
    }
};

} // namespace
} // namespace qx418

QTEST_MAIN(qx418::PrintCommandsTest)
#include "print_commands_qt_test.moc"
