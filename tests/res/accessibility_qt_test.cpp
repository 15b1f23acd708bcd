/*
 * Checks the accessibility side of the built dialogs. Labels must be the screen-reader label of
 * the control after them, and the password field's text must reach the accessibility layer only as
 * bullets. Announcements must appear as one reused notification widget. The announcer factory is
 * installed once before any test runs. The password test filters synthetic events through
 * PassWithoutSecrets into Record, which writes each delivered event as a string into the vector
 * that the file-level pointer targets.
 */
#include "res/announcer.h"
#include "res/control_ids.h"
#include "res/dialog_builder.h"
#include "res/secret_text.h"
#include "res/template_ids.h"
#include "support/caption_of.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <vector>

namespace qx418 {

namespace {

// Where Record appends what it receives; it must point at a live vector whenever Record can run,
// and only the password test sets it, to its own local vector.
std::vector<QString>* passed = nullptr;

// What an event would tell the desktop: its kind and any text it carries.
void Record(QAccessibleEvent* event) {
    QString text;
    switch (event->type()) {
    case QAccessible::TextInserted:
        text = static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
        break;
    case QAccessible::TextRemoved:
        text = static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved();
        break;
    case QAccessible::TextUpdated:
        // A replacement is written as removed text, '>', inserted text; an update with nothing
        // removed and "270815" inserted becomes ">270815" before filtering.
        text = static_cast<QAccessibleTextUpdateEvent*>(event)->textRemoved() + QLatin1Char('>') +
               static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
        break;
    default:
        break;
    }
    // Each record is the event type in hex, a colon, then the text, so an insert of "27" that got
    // through unfiltered would read as that hex number followed by ":27".
    passed->push_back(QString::number(event->type(), 16) + QLatin1Char(':') + text);
}

} // namespace

// The captions linked to their controls, the password kept off the bus, the
// announcements.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    // Installed before any slot queries an interface, so every interface created later can come
    // from this factory.
    void initTestCase() { QAccessible::installFactory(&AnnouncerFactory); }

    // Every list and edit of a template that has a caption right before it
    // is read by that caption; the in-place editors of the form have none.
    void CaptionsNameTheirControls_data() {
        // Each row names a template, a control id in it, and the id of the label expected to name
        // that control.
        QTest::addColumn<int>("templateId");
        QTest::addColumn<int>("control");
        QTest::addColumn<int>("caption");
        QTest::newRow("range") << IDD_WAVET_FORM << IDC_RANGE_LIST << IDC_RANGE_LABEL;
        QTest::newRow("vox level") << IDD_WAVET_FORM << IDC_VOX_LEVEL_LIST << IDC_VOX_LEVEL_LABEL;
        QTest::newRow("priority") << IDD_WAVET_FORM << IDC_PRIORITY_LIST << IDC_PRIORITY_LABEL;
        QTest::newRow("voice") << IDD_WAVET_FORM << IDC_VOICE_LIST << IDC_VOICE_LABEL;
        QTest::newRow("calibration first")
            << IDD_MANUAL_CALIBRATION << IDC_CAL_TX_FREQ_LOW << IDC_CAL_TX_FREQ_LOW_LABEL;
        QTest::newRow("calibration last")
            << IDD_MANUAL_CALIBRATION << IDC_CAL_VOX9 << IDC_CAL_VOX9_LABEL;
        QTest::newRow("password") << IDD_TEST_MODE << IDC_PASSWORD << IDC_PASSWORD_LABEL;
        QTest::newRow("language") << IDD_LANGUAGE << IDC_LANGUAGE_LIST << IDC_LANGUAGE_LABEL;
    }
    void CaptionsNameTheirControls() {
        QFETCH(int, templateId);
        QFETCH(int, control);
        QFETCH(int, caption);
        QWidget window;
        const DialogControls controls = BuildDialog(&window, templateId);
        auto* label = controls.Get<QLabel>(caption);
        QVERIFY(label != nullptr);
        // The label must be wired to the control as its buddy, and must also be the single Label
        // relation reported to assistive tools.
        QCOMPARE(label->buddy(), controls.Control(control));
        // The caption is the relation a screen reader follows.
        QAccessibleInterface* iface =
            QAccessible::queryAccessibleInterface(controls.Control(control));
        const auto labels = iface->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels[0].first->object(), label);
    }

    void CalibrationFieldsAreNamedByTheirItem() {
        QWidget window;
        const DialogControls controls = BuildDialog(&window, IDD_MANUAL_CALIBRATION);
        // The interface is fetched before either text changes, so the name it reports must follow
        // the label's current text rather than a value captured earlier.
        QAccessibleInterface* field =
            QAccessible::queryAccessibleInterface(controls.Control(IDC_CAL_BATTERY));
        controls.Get<QLineEdit>(IDC_CAL_BATTERY)->setText(QStringLiteral("42"));
        controls.Get<QLabel>(IDC_CAL_BATTERY_LABEL)->setText(QStringLiteral("Battery Detect"));
        // The edit already holds "42", so a name taken from the edit's own content would fail
        // here.
        QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Battery Detect"));
    }

    void InPlaceEditorsAndUnlabelledControlsGetNoCaption() {
        QWidget window;
        const DialogControls controls = BuildDialog(&window, IDD_WAVET_FORM);
        // The three in-place editors of the form must resolve to no label at all.
        for (int id : {IDC_FREQ_EDIT, IDC_TONE_COMBO, IDC_OPTION_COMBO})
            QVERIFY(test::CaptionOf(&window, controls.Control(id)) == nullptr);
        // A control with no label before it, such as the progress dialog's OK button, also gets
        // none.
        QWidget progress;
        const DialogControls bar = BuildDialog(&progress, IDD_PROGRESS);
        QCOMPARE(test::CaptionOf(&progress, bar.Control(IDOK)), nullptr);
    }

    // Typed, removed or replaced characters of a password field travel as
    // bullets; an ordinary edit's text and other events pass unchanged.
    void PasswordTextTravelsAsBullets() {
        std::vector<QString> seen;
        // Record writes into this local vector for the rest of the test.
        passed = &seen;
        QLineEdit secret;
        secret.setEchoMode(QLineEdit::Password);
        QLineEdit plain;
        // The bullet is whatever the current style uses as its password character, so the expected
        // strings match on any style.
        const QChar bullet(
            secret.style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, &secret));
        QAccessibleTextInsertEvent typed(&secret, 0, QStringLiteral("27"));
        QAccessibleTextRemoveEvent removed(&secret, 1, QStringLiteral("7"));
        QAccessibleTextUpdateEvent remembered(&secret, 0, QString(), QStringLiteral("270815"));
        QAccessibleValueChangeEvent value(&secret, QStringLiteral("270815"));
        QAccessibleTextInsertEvent ordinary(&plain, 0, QStringLiteral("27"));
        QAccessibleTextCursorEvent caret(&secret, 2);
        // Six events go in: insert, removal and replacement on the password field, a value change
        // on it, an insert on the plain edit, and a caret move.
        for (QAccessibleEvent* event : std::initializer_list<QAccessibleEvent*>{
                 &typed, &removed, &remembered, &value, &ordinary, &caret})
            PassWithoutSecrets(event, &Record);
        const QString two(2, bullet);
        // Only five records are expected: the password field's value change never reaches Record.
        // The insert of "27" arrives as two bullets, the removal of "7" as one, the six-character
        // replacement as six, and the plain edit's "27" and the caret move arrive unchanged.
        QCOMPARE(seen,
                 (std::vector<QString>{
                     QString::number(QAccessible::TextInserted, 16) + ':' + two,
                     QString::number(QAccessible::TextRemoved, 16) + ':' + QString(bullet),
                     QString::number(QAccessible::TextUpdated, 16) + ":>" + QString(6, bullet),
                     QString::number(QAccessible::TextInserted, 16) + ":27",
                     QString::number(QAccessible::TextCaretMoved, 16) + ':'}));
        // If the style's password character were a digit, the bullet strings could coincide with
        // real digits and the comparison would prove nothing.
        QVERIFY(!bullet.isDigit());
    }

    // Each message is the notification object shown anew with the text as
    // its name; nothing is made for an empty text.
    void AnnouncementsAreShownNotifications() {
        QWidget window;
        auto* inner = new QWidget(&window);
        window.show();
        Announce(inner, QString());
        // An empty text creates nothing, so the only child is still inner.
        QCOMPARE(window.findChildren<QWidget*>().size(), 1);
        Announce(inner, QStringLiteral("Data written to the radio."));
        // Two announcements, one through the inner widget and one through the window, still leave
        // exactly two children, so both share one notification widget that takes the latest text.
        Announce(&window, QStringLiteral("Data read from the radio."));
        const QList<QWidget*> made = window.findChildren<QWidget*>();
        QCOMPARE(made.size(), 2);
        // findChildren returns both inner and the notice; whichever one is not inner is the
        // notice.
        QWidget* notice = made.last() == inner ? made.first() : made.last();
        QVERIFY(notice->isVisible());
        // The notice takes no focus, so showing it does not pull keyboard focus away from the
        // dialog.
        QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(notice);
        QCOMPARE(iface->role(), QAccessible::Notification);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Data read from the radio."));
        // An ordinary widget keeps the default Client role, so only the notice is turned into a
        // notification.
        QCOMPARE(QAccessible::queryAccessibleInterface(inner)->role(), QAccessible::Client);
    }
};

} // namespace qx418

QTEST_MAIN(qx418::AccessibilityTest)
#include "accessibility_qt_test.moc"
