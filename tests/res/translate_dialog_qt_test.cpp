/*
 * Checks that TranslateDialog replaces the texts BuildDialog put into a dialog from its template
 * with values from a LanguageTable's [Resource] section, keyed by numeric ids. Each test builds a
 * QDialog, translates it, then reads the controls back through the DialogControls handle
 * BuildDialog returned. The cases cover keys that are present, keys that are empty or absent, a
 * language file that does not exist, and a file rewritten between two translations by the same
 * table.
 */
#include "res/control_ids.h"
#include "res/dialog_builder.h"
#include "res/template_ids.h"
#include "res/translate_dialog.h"
#include "support/temp_dir.h"
#include "text/language_table.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

namespace qx418 {

class TranslateDialogTest : public QObject {
    Q_OBJECT
private slots:
    void resourceKeysReplaceTemplateTexts();
    void missingFileKeepsTemplateTexts();
    void editedFileTakesEffectAtTheNextTranslation();
};

void TranslateDialogTest::resourceKeysReplaceTemplateTexts() {
    test::TempDir dir;
    // Values are expected to be trimmed, so "  Ports  " under 1011 reads "Ports", and the empty
    // value under 2 is not used.
    const LanguageTable table(dir.Write("english.lang", "[Resource]\n"
                                                        "130=Port\n"
                                                        "1=OK\n"
                                                        "2=\n"
                                                        "1011=  Ports  \n"
                                                        "1003=COM 3\n"
                                                        "1012=Search\n"
                                                        "100=About\n"
                                                        "65535=Notice <b>x</b>\n"
                                                        "1015=QX418 1.0\n"));
    QDialog port;
    const DialogControls p = BuildDialog(&port, IDD_PORT);
    // Translation has to follow BuildDialog because it overwrites the texts the builder set; the
    // caption comes from the entry keyed by the dialog's own id (130=Port here).
    TranslateDialog(&port, IDD_PORT, table);
    QCOMPARE(port.windowTitle(), QStringLiteral("Port"));
    QCOMPARE(ControlText(p.Control(IDOK)), QStringLiteral("OK"));
    // An empty value keeps the template text.
    QCOMPARE(ControlText(p.Control(IDCANCEL)), QStringLiteral("取消"));
    QCOMPARE(p.Get<QGroupBox>(IDC_PORT_GROUP)->title(), QStringLiteral("Ports"));
    QCOMPARE(ControlText(p.Control(PortButtonId(3))), QStringLiteral("COM 3"));
    // No key is written for channel 4, so its button keeps the text from the template.
    QCOMPARE(ControlText(p.Control(PortButtonId(4))), QStringLiteral("COM4"));
    // The hidden search switch is a direct child like the others.
    QCOMPARE(ControlText(p.Control(IDC_SEARCH_PORT)), QStringLiteral("Search"));

    // One key 65535 serves every unnamed static; the icon keeps its image.
    QDialog about;
    const DialogControls a = BuildDialog(&about, IDD_ABOUTBOX);
    TranslateDialog(&about, IDD_ABOUTBOX, table);
    QCOMPARE(about.windowTitle(), QStringLiteral("About"));
    QCOMPARE(ControlText(a.Control(IDC_ABOUT_VERSION)), QStringLiteral("QX418 1.0"));
    // The second control listed under IDC_STATIC is the text static, and the first is the icon
    // checked below; the markup in the value is compared as plain characters.
    QCOMPARE(ControlText(a.All(IDC_STATIC)[1]), QStringLiteral("Notice <b>x</b>"));
    QVERIFY(!qobject_cast<QLabel*>(a.All(IDC_STATIC)[0])->pixmap().isNull());
}

void TranslateDialogTest::missingFileKeepsTemplateTexts() {
    test::TempDir dir;
    // The file does not exist, so the table has no entries and no error is expected when
    // translating.
    const LanguageTable table(dir / "absent.lang");
    QDialog test;
    const DialogControls t = BuildDialog(&test, IDD_TEST_MODE);
    TranslateDialog(&test, IDD_TEST_MODE, table);
    QCOMPARE(test.windowTitle(), QStringLiteral("测试模式"));
    QCOMPARE(ControlText(t.Control(IDC_PASSWORD_LABEL)), QStringLiteral("请输入密码:"));
    QCOMPARE(ControlText(t.Control(IDC_TEST1)), QStringLiteral("测试1"));
}

void TranslateDialogTest::editedFileTakesEffectAtTheNextTranslation() {
    test::TempDir dir;
    const LanguageTable table(dir.Write("a.lang", "[Resource]\n1010=first\n"));
    QDialog progress;
    const DialogControls g = BuildDialog(&progress, IDD_PROGRESS);
    TranslateDialog(&progress, IDD_PROGRESS, table);
    QCOMPARE(ControlText(g.Control(IDC_PROGRESS_TEXT)), QStringLiteral("first"));
    // The rewrite changes the case of the section name and puts spaces around '='; the const table
    // still yields the new value, so it reads the file at translation time and accepts both
    // spellings.
    dir.Write("a.lang", "[resource]\n1010 = second\n");
    TranslateDialog(&progress, IDD_PROGRESS, table);
    QCOMPARE(ControlText(g.Control(IDC_PROGRESS_TEXT)), QStringLiteral("second"));
    // The caption of the progress dialog is empty in its template and has no key.
    QCOMPARE(progress.windowTitle(), QString());
}

} // namespace qx418

// QTEST_MAIN creates the application object the widgets need and runs each private slot in turn.
QTEST_MAIN(qx418::TranslateDialogTest)
#include "translate_dialog_qt_test.moc"
