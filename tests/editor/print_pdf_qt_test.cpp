// Prints the form's page into PDF files and reads them back with pdftotext,
// as a user printing to a file would see them.

#include "editor/view_printer.h"
#include "editor/wavet_view.h"
#include "editor_fixture.h"
#include "res/control_ids.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <memory>

namespace qx418 {
namespace {

// Matches a frequency as a whole word with two or three digits, a point and exactly five decimals.
// It is used to count the frequencies on the page and to pick out channel rows.
const QRegularExpression kFrequency(QStringLiteral("\\b\\d{2,3}\\.\\d{5}\\b"));

// The vertical extent of one word on the page, from pdftotext's boxes.
struct WordBox {
    QString word;
    double yMin = 0;
    double yMax = 0;
};

// The view over a fresh document with the English language file, a printer
// writing a PDF into a folder of its own, and a clock stopped at Monday,
// 5 March 2012, 09:07.
struct PrintFixture {
    test::TempDir dir;
    std::filesystem::path settings = dir.Write("setting.ini", test::kEditorSettings);
    // Uses the English file that ships with the program, not the fixture's short one, so the
    // captions such as VOX Level and Scan Add are the real ones.
    LanguageTable language{std::filesystem::path(QX418_DIST_DIR) / "english.lang"};
    test::ScriptedMessageBox messages;
    CWavetDoc doc{language, messages, settings};
    std::unique_ptr<CWavetView> view;
    // The members are built in the order they are declared. The document needs the language, the
    // messages and the settings path before it is built, and the view and the ViewPrinter are
    // created in the constructor once the document exists.
    QPrinter printer{QPrinter::HighResolution};
    std::unique_ptr<ViewPrinter> printing;
    QString pdf = QString::fromStdString((dir / "page.pdf").string());

    // The new document must exist before the view shows it. UpdateAllViews fills the form that the
    // settings lines are read from, and the printer gets its PDF output before the ViewPrinter
    // takes it.
    PrintFixture() {
        doc.OnNewDocument();
        view = std::make_unique<CWavetView>(doc, language, messages, settings);
        doc.UpdateAllViews();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printing = std::make_unique<ViewPrinter>(*view, language, messages, printer);
        // The stopped clock makes the date line fixed, so the test can compare it word for word.
        printing->SetClock([] {
            std::tm t{};
            t.tm_year = 2012 - 1900;
            t.tm_mon = 2;
            t.tm_mday = 5;
            t.tm_hour = 9;
            t.tm_min = 7;
            // A value of -1 lets mktime work out daylight time itself, so the hour is not shifted.
            t.tm_isdst = -1;
            std::mktime(&t); // fills in the weekday
            return t;
        });
    }

    MemoryImage& Image() { return doc.Image(); }
    // Setting the scan flag fills the Scan Add column too, so the row prints with all its cells.
    void Program(int n, const char* rx, const char* tx) {
        TextToFrequency(rx, Image(), n, Side::Rx);
        TextToFrequency(tx, Image(), n, Side::Tx);
        Image().SetScanAdd(n, 1);
    }

    // A missing or failing pdftotext gives an empty string and a warning, so the test then fails
    // on the missing content instead of crashing. The process is given up to 60 seconds.
    static QString Run(const QStringList& arguments) {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (tool.isEmpty()) {
            qWarning("pdftotext is missing: scripts/install-deps.sh installs poppler-utils");
            return {};
        }
        QProcess process;
        process.start(tool, arguments);
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            qWarning("pdftotext failed: %s", process.readAllStandardError().constData());
            return {};
        }
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    // The page's text, lines kept as laid out.
    QString Text() const { return Run({QStringLiteral("-layout"), pdf, QStringLiteral("-")}); }
    // Every word with its box.
    QList<WordBox> Words() const {
        // -bbox writes each word with its box. Only yMin, yMax and the word are captured; the x
        // values are matched but not used.
        const QString html = Run({QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        static const QRegularExpression word(
            QStringLiteral("<word xMin=\"[\\d.]+\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" "
                           "yMax=\"([\\d.]+)\">([^<]*)</word>"));
        QList<WordBox> words;
        for (auto it = word.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            words.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
        }
        return words;
    }
    // Blank lines are dropped and runs of spaces are collapsed, so the column gaps read as single
    // spaces, as the expected settings lines are written.
    static QStringList Lines(const QString& text) {
        QStringList lines;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            if (!line.trimmed().isEmpty())
                lines.push_back(line.simplified());
        }
        return lines;
    }
};

class PrintPdfTest : public QObject {
    Q_OBJECT
private slots:
    void usedChannelsPrintBelowTheHeadingWithSettingsAndDate();
    void withoutReceiveFrequenciesOnlyTheHeadingRowPrints();
    void rowsSitBelowTheHeadingWithoutOverlap();
    void previewPaintsThePageAndReleasesTheFont();
    void cancelledPrintDialogPrintsNothing();
    void printDialogOffersOnePageAndPrintsToItsFile();
    void aPrinterThatCannotStartIsReported();
    void jobAndProposedFileAreNamedAfterTheDocument();
};

void PrintPdfTest::usedChannelsPrintBelowTheHeadingWithSettingsAndDate() {
    PrintFixture f;
    f.Program(3, "446.03125", "446.03125");
    f.Program(7, "462.56250", "467.56250");
    // Two of these check boxes are hidden on the form, yet all four must print with the values the
    // image holds.
    f.Image().SetChannel16Scan(1);
    f.Image().SetBatterySave(0);
    f.Image().SetBluetooth(1);  // hidden check box
    f.Image().SetWiredClone(0); // hidden check box
    f.doc.UpdateAllViews();

    QVERIFY(f.printing->PrintDirect());
    // After printing, no font is held any more.
    QVERIFY(!f.printing->PrintFont().has_value());
    QCOMPARE(f.messages.shown().size(), std::size_t(0));

    const QStringList lines = PrintFixture::Lines(f.Text());
    QVERIFY2(lines.size() >= 8, qPrintable(lines.join(QLatin1Char('\n'))));
    // The weekday comes from mktime in the fixture's clock: 5 March 2012 gives Monday.
    QCOMPARE(lines[0], QStringLiteral("2012-03-05 Monday 09:07"));

    // The four settings lines, caption and value as the panel shows them.
    const auto list = [&](int id) {
        // The expected values are read from the form's own combo boxes, so the test does not
        // depend on what the lists hold by default.
        return qobject_cast<QComboBox*>(f.view->Control(id))->currentText();
    };
    // Guards against empty combo texts, which would make the comparisons below pass with blanks.
    QVERIFY(!list(IDC_VOX_LEVEL_LIST).isEmpty());
    const QStringList settings{
        QStringLiteral("VOX Level : %1 VOX Delay [s] : %2 Channel 16 Scan : Yes")
            .arg(list(IDC_VOX_LEVEL_LIST), list(IDC_VOX_DELAY_LIST)),
        QStringLiteral("Scan Mode : %1 Priority Channel : %2 Bluetooth : Yes")
            .arg(list(IDC_SCAN_MODE_LIST), list(IDC_PRIORITY_LIST)),
        QStringLiteral("Battery Save : No Wired Clone : No Squelch Level : %1")
            .arg(list(IDC_SQUELCH_LIST)),
        QStringLiteral("TX Time Limit [s] : %1 Voice Prompt : %2")
            .arg(list(IDC_TX_LIMIT_LIST), list(IDC_VOICE_LIST)),
    };
    for (int i = 0; i < settings.size(); ++i)
        QCOMPARE(lines[1 + i], settings[i]);

    // The heading, then channels 3 and 7 and nothing else.
    const QString rest = lines.mid(5).join(QLatin1Char('\n'));
    QVERIFY2(rest.contains(QStringLiteral("RX Freq")), qPrintable(rest));
    QStringList frequencies;
    for (auto it = kFrequency.globalMatch(rest); it.hasNext();)
        frequencies.push_back(it.next().captured());
    // Exactly the receive and transmit frequencies of channels 3 and 7, in that order. No other
    // channel adds a frequency.
    QCOMPARE(frequencies, (QStringList{QStringLiteral("446.03125"), QStringLiteral("446.03125"),
                                       QStringLiteral("462.56250"), QStringLiteral("467.56250")}));
    const QStringList rows = lines.mid(5).filter(kFrequency);
    QCOMPARE(rows.size(), 2);
    // Each row starts with its channel number, so channel 3 prints before channel 7.
    QVERIFY2(rows[0].startsWith(QStringLiteral("3 ")), qPrintable(rows[0]));
    QVERIFY2(rows[1].startsWith(QStringLiteral("7 ")), qPrintable(rows[1]));
}

void PrintPdfTest::withoutReceiveFrequenciesOnlyTheHeadingRowPrints() {
    PrintFixture f;
    // A transmit frequency alone does not make a channel print.
    TextToFrequency("446.00625", f.Image(), 5, Side::Tx);
    f.doc.UpdateAllViews();
    QVERIFY(f.printing->PrintDirect());

    const QStringList lines = PrintFixture::Lines(f.Text());
    QCOMPARE(lines.value(0), QStringLiteral("2012-03-05 Monday 09:07"));
    // The settings block stands as it is, the check boxes read from the image.
    const auto yesNo = [](int value) {
        return value ? QStringLiteral("Yes") : QStringLiteral("No");
    };
    // value() gives an empty string for a missing line, so a short page fails the check here
    // instead of reading out of range.
    QVERIFY2(lines.value(3).startsWith(
                 QStringLiteral("Battery Save : %1 Wired Clone : %2")
                     .arg(yesNo(f.Image().BatterySave()), yesNo(f.Image().WiredClone()))),
             qPrintable(lines.value(3)));
    QVERIFY(lines.value(4).startsWith(QStringLiteral("TX Time Limit [s] : ")));
    const QString rest = lines.mid(5).join(QLatin1Char('\n'));
    QVERIFY2(rest.contains(QStringLiteral("RX Freq")) && rest.contains(QStringLiteral("Scan Add")),
             qPrintable(rest));
    // The channel 5 transmit frequency does not appear anywhere on the page.
    QVERIFY2(!rest.contains(kFrequency), qPrintable(rest));
    // No channel number below the heading either.
    for (const QString& line : lines.mid(5))
        QVERIFY2(!line.contains(QRegularExpression(QStringLiteral("^\\d+\\b"))), qPrintable(line));
}

void PrintPdfTest::rowsSitBelowTheHeadingWithoutOverlap() {
    PrintFixture f;
    f.Program(3, "446.03125", "446.03125");
    f.Program(7, "462.56250", "467.56250");
    f.doc.UpdateAllViews();
    QVERIFY(f.printing->PrintDirect());

    double headingBottom = 0;
    double row3Top = 0, row3Bottom = 0, row7Top = 0;
    for (const WordBox& w : f.Words()) {
        // The heading's bottom is the lowest of its Freq and Add words (RX Freq, TX Freq and Scan
        // Add). The y values grow down the page in pdftotext's boxes.
        if (w.word == QStringLiteral("Freq") || w.word == QStringLiteral("Add"))
            headingBottom = std::max(headingBottom, w.yMax);
        // Channel 3 shows 446.03125 twice on one row, so either box gives that row's top and
        // bottom.
        if (w.word == QStringLiteral("446.03125")) {
            row3Top = w.yMin;
            row3Bottom = w.yMax;
        }
        if (w.word == QStringLiteral("462.56250"))
            row7Top = w.yMin;
    }
    QVERIFY(headingBottom > 0);
    QVERIFY2(row3Top > headingBottom,
             qPrintable(QStringLiteral("%1 %2").arg(row3Top).arg(headingBottom)));
    QVERIFY(row7Top > row3Bottom);
    // Directly below: the rows follow the heading at its own pitch (21 of a
    // 28-unit heading), not with an empty channel's gap between them.
    QVERIFY(row7Top - row3Top < 2 * (row3Bottom - row3Top) + 10);
}

void PrintPdfTest::previewPaintsThePageAndReleasesTheFont() {
    PrintFixture f;
    f.Program(3, "446.03125", "446.03125");
    f.doc.UpdateAllViews();
    bool sawPreview = false;
    // PrintPreview blocks in the dialog's own event loop. The zero timer fires inside that loop,
    // where the preview is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        sawPreview = preview != nullptr;
        // Let the preview paint its page, then close it.
        QTimer::singleShot(200, [preview] {
            if (preview)
                preview->reject();
        });
    });
    f.printing->PrintPreview();
    QVERIFY(sawPreview);
    QVERIFY(!f.printing->PrintFont().has_value());
    QCOMPARE(f.messages.shown().size(), std::size_t(0));
    // The preview drew the page: one channel row under the heading.
    int rows = 0;
    // LastPage keeps the plan the preview drew, so one channel row shows that the page was really
    // laid out.
    for (const auto& step : f.printing->LastPage().steps)
        rows += step.kind == print_layout::PrintStep::Kind::ChannelRow ? 1 : 0;
    QCOMPARE(rows, 1);
    QVERIFY(f.printing->Geometry().IsUsable());
}

void PrintPdfTest::cancelledPrintDialogPrintsNothing() {
    PrintFixture f;
    int asked = 0;
    // The dialog function stands in for the real dialog, and returning false acts as Cancel. Print
    // then returns false, writes no file and shows no message.
    f.printing->SetPrintDialog([&](QPrinter&) {
        ++asked;
        return false;
    });
    QVERIFY(!f.printing->Print());
    QCOMPARE(asked, 1);
    QVERIFY(!QFile::exists(f.pdf));
    QCOMPARE(f.messages.shown().size(), std::size_t(0));

    // Accepted, the dialog's choice of a PDF file is where the page goes.
    const QString chosen = QString::fromStdString((f.dir / "chosen.pdf").string());
    // Accepted with a new file name, the print goes to that file and not to the fixture's
    // page.pdf.
    f.printing->SetPrintDialog([&](QPrinter& printer) {
        printer.setOutputFileName(chosen);
        return true;
    });
    QVERIFY(f.printing->Print());
    QVERIFY(QFile::exists(chosen));
}

void PrintPdfTest::printDialogOffersOnePageAndPrintsToItsFile() {
    PrintFixture f;
    f.Program(3, "446.03125", "446.03125");
    f.doc.UpdateAllViews();
    int minPage = 0, maxPage = 0;
    bool sawDialog = false;
    // The zero timer catches the real print dialog while it is open, reads its page range and
    // accepts it unchanged, so the page goes to page.pdf.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        sawDialog = dialog != nullptr;
        if (dialog) {
            minPage = dialog->minPage();
            maxPage = dialog->maxPage();
            dialog->accept();
        }
    });
    QVERIFY(f.printing->Print());
    QVERIFY(sawDialog);
    // The dialog offers a range of just page 1.
    QCOMPARE(minPage, 1);
    QCOMPARE(maxPage, 1);
    QVERIFY2(f.Text().contains(QStringLiteral("446.03125")), qPrintable(f.Text()));
}

void PrintPdfTest::aPrinterThatCannotStartIsReported() {
    PrintFixture f;
    // The folder does not exist, so the printer cannot open its output and printing cannot begin.
    f.printer.setOutputFileName(QString::fromStdString((f.dir / "missing" / "page.pdf").string()));
    QVERIFY(!f.printing->PrintDirect());
    QVERIFY(!f.printing->PrintFont().has_value());
    // The failure shows exactly one message captioned Error, and the font is still released.
    QCOMPARE(f.messages.shown().size(), std::size_t(1));
    QCOMPARE(f.messages.shown()[0].caption, std::string("Error"));
}

void PrintPdfTest::jobAndProposedFileAreNamedAfterTheDocument() {
    PrintFixture f;
    QStringList named;
    // Each Print call records the job name it proposes, then cancels.
    f.printing->SetPrintDialog([&](QPrinter& printer) {
        named << printer.docName();
        return false;
    });
    QVERIFY(!f.printing->Print());
    // Saved under a name, the document gives the job its file's name.
    const std::filesystem::path saved = f.dir / "fleet.pgm";
    QVERIFY(f.doc.SaveFile(saved).ok());
    QVERIFY(!f.printing->Print());
    // An unsaved document proposes Untitled. After saving, it proposes the file name without its
    // extension.
    QCOMPARE(named, QStringList({"Untitled", "fleet"}));
    QVERIFY(f.printing->PrintDirect());
    // The direct print names its job the same way.
    QCOMPARE(f.printer.docName(), QStringLiteral("fleet"));
}

} // namespace
} // namespace qx418

// QTEST_MAIN creates the QApplication that the view, the dialogs and the timers need.
QTEST_MAIN(qx418::PrintPdfTest)
#include "print_pdf_qt_test.moc"
