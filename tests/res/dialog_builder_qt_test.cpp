/*
 * Builds real Qt widgets from the dialog templates and checks the results. DialogUnits converts
 * template units to pixels from a font, and BuildDialog creates one child widget per template
 * control and returns them in DialogControls, looked up by id. Template styles must turn into
 * visibility, enabled state, default button, echo mode and fixed or growable size. An optional
 * factory can replace the widget class for chosen controls. The text helpers, the up-down
 * control's step signal and its link to its edit are checked as well.
 */
#include "res/control_ids.h"
#include "res/dialog_builder.h"
#include "res/template_ids.h"
#include "res/up_down_control.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace qx418 {

class DialogBuilderTest : public QObject {
    Q_OBJECT
private slots:
    void unitsFollowTheFont();
    void everyTemplateBuildsItsNumberedControls();
    void stylesBecomeWidgetState();
    void controlsSitAtTheirTemplateRectangles();
    void factoryReplacesAControlClass();
    void upDownReportsStepsAndKnowsItsEdit();
    void controlTextReachesEveryKind();
};

void DialogBuilderTest::unitsFollowTheFont() {
    QFont small;
    small.setPointSize(9);
    QFont large = small;
    large.setPointSize(18);
    // The same font at twice the point size must give larger base units on both axes.
    const DialogUnits a(small), b(large);
    QVERIFY(a.BaseX() > 0 && a.BaseY() > 0);
    QVERIFY(b.BaseX() > a.BaseX());
    QVERIFY(b.BaseY() > a.BaseY());
    // Four horizontal units are one average character, eight vertical ones a line.
    QCOMPARE(a.X(4), a.BaseX());
    QCOMPARE(a.Y(8), a.BaseY());
    // Scaling stays exact at large counts: 400 horizontal units are 100 average characters.
    QCOMPARE(a.X(400), 100 * a.BaseX());
    // Each coordinate is scaled on its own axis: x 4 gives one BaseX, y 8 one BaseY, width 40
    // gives 40/4 = 10 BaseX, height 16 gives 16/8 = 2 BaseY.
    const QRect r = a.ToPixels({4, 8, 40, 16});
    QCOMPARE(r, QRect(a.BaseX(), a.BaseY(), 10 * a.BaseX(), 2 * a.BaseY()));
}

void DialogBuilderTest::everyTemplateBuildsItsNumberedControls() {
    // Every registered template must build, and the first loop walks all of them.
    for (const DialogTemplate* t : AllDialogTemplates()) {
        QDialog dialog;
        const DialogControls controls = BuildDialog(&dialog, t->id);
        // The builder creates exactly one widget per template control, no more and no fewer.
        QCOMPARE(controls.size(), t->controls.size());
        QCOMPARE(dialog.windowTitle(), QString::fromUtf8(t->caption));
        for (const ControlTemplate& c : t->controls) {
            QWidget* control = controls.Control(c.id);
            // The control id is printed if the lookup fails, so a failing template entry can be
            // identified.
            QVERIFY2(control, qPrintable(QString::number(c.id)));
            QCOMPARE(ControlId(control), c.id);
            // All controls are direct children of the dialog; the builder does not nest them.
            QCOMPARE(control->parentWidget(), &dialog);
            QCOMPARE(FindControl(&dialog, c.id), control);
        }
    }
    QDialog about;
    const DialogControls controls = BuildDialog(&about, IDD_ABOUTBOX);
    // The icon and the notice line share the unnamed id.
    QCOMPARE(controls.All(IDC_STATIC).size(), 2);
    // A widget the builder did not create, here the dialog itself, reports id -1.
    QCOMPARE(ControlId(&about), -1);
    QDialog none;
    // An id with no template builds nothing and returns an empty collection.
    QCOMPARE(BuildDialog(&none, 999).size(), std::size_t{0});
}

void DialogBuilderTest::stylesBecomeWidgetState() {
    QDialog port;
    const DialogControls p = BuildDialog(&port, IDD_PORT);
    port.show();
    // isVisible is true only for shown, exposed windows, so the hidden check box and the group box
    // can only be told apart after this.
    QVERIFY(QTest::qWaitForWindowExposed(&port));
    QVERIFY(p.Get<QCheckBox>(IDC_SEARCH_PORT));
    QVERIFY(!p.Get<QCheckBox>(IDC_SEARCH_PORT)->isVisible());
    QVERIFY(p.Get<QGroupBox>(IDC_PORT_GROUP)->isVisible());
    QVERIFY(p.Get<QPushButton>(IDOK)->isDefault());
    QVERIFY(!p.Get<QPushButton>(IDCANCEL)->isDefault());
    // Size equals both minimum and maximum, so the port dialog cannot be resized.
    QCOMPARE(port.size(), port.minimumSize());
    QCOMPARE(port.size(), port.maximumSize());

    QDialog test;
    const DialogControls t = BuildDialog(&test, IDD_TEST_MODE);
    QVERIFY(!t.Get<QCheckBox>(IDC_MANUAL_ADJUST)->isEnabled());
    // The test-mode controls start disabled while the password field stays usable and masks its
    // input.
    QVERIFY(!t.Get<QPushButton>(IDC_TEST1)->isEnabled());
    QVERIFY(t.Get<QLineEdit>(IDC_PASSWORD)->isEnabled());
    QCOMPARE(t.Get<QLineEdit>(IDC_PASSWORD)->echoMode(), QLineEdit::Password);

    QWidget form;
    const DialogControls f = BuildDialog(&form, IDD_WAVET_FORM);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(!f.Control(IDC_BLUETOOTH)->isVisible());
    QVERIFY(!f.Control(IDC_FREQ_EDIT)->isVisible());
    QVERIFY(!f.Control(IDC_FREQ_EDIT)->isEnabled());
    QVERIFY(f.Control(IDC_BATTERY_SAVE)->isVisible());
    // A form may grow with its window; its initial size is the template's.
    QCOMPARE(form.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    const DialogUnits units(form.font());
    // The initial size is the template's 533 x 360 units converted with the form's own font.
    QCOMPARE(form.size(), units.ToPixels(533, 360));
}

void DialogBuilderTest::controlsSitAtTheirTemplateRectangles() {
    QWidget form;
    const DialogControls f = BuildDialog(&form, IDD_WAVET_FORM);
    const DialogUnits units(form.font());
    // Ordinary controls get exactly their converted template rectangle.
    QCOMPARE(f.Control(IDC_GRID)->geometry(), units.ToPixels({7, 111, 516, 246}));
    QCOMPARE(f.Control(IDC_GROUP_SCAN)->geometry(), units.ToPixels({161, 7, 155, 97}));
    // A drop-down list keeps its position and width; its height is the closed box.
    auto* range = f.Get<QComboBox>(IDC_RANGE_LIST);
    const QRect r = units.ToPixels({76, 19, 74, 120});
    QCOMPARE(range->geometry().topLeft(), r.topLeft());
    QCOMPARE(range->width(), r.width());
    // The template height of 120 units covers the open list, and the closed combo box must be
    // shorter than that.
    QVERIFY(range->height() < r.height());
    // The group boxes are siblings of the controls they frame.
    QCOMPARE(f.Control(IDC_CH16_SCAN)->parentWidget(), &form);
}

void DialogBuilderTest::factoryReplacesAControlClass() {
    QWidget form;
    QWidget* grid = nullptr;
    const DialogControls f =
        BuildDialog(&form, IDD_WAVET_FORM, [&](const ControlTemplate& c, QWidget* parent) {
            if (c.id != IDC_GRID)
                return static_cast<QWidget*>(nullptr);
            grid = new QLabel(QStringLiteral("grid"), parent);
            return grid;
        });
    QVERIFY(grid);
    QCOMPARE(f.Control(IDC_GRID), grid);
    // A factory-made widget still gets its id and object name assigned by the builder.
    QCOMPARE(ControlId(grid), IDC_GRID);
    QCOMPARE(grid->objectName(), QStringLiteral("idc_1016"));
    // Controls the factory declined are still built normally, as the combo box shows.
    QVERIFY(f.Get<QComboBox>(IDC_RANGE_LIST));
}

void DialogBuilderTest::upDownReportsStepsAndKnowsItsEdit() {
    QDialog dialog;
    const DialogControls d = BuildDialog(&dialog, IDD_MANUAL_CALIBRATION);
    // The window is shown and exposed first so the mouse clicks reach real, visible buttons.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (const CalibrationField& field : kCalibrationFields) {
        auto* spin = d.Get<UpDownControl>(field.spin);
        QVERIFY(spin);
        // Each calibration spin is linked to the edit listed with it in kCalibrationFields.
        QCOMPARE(spin->Buddy(), d.Control(field.edit));
    }
    auto* spin = d.Get<UpDownControl>(IDC_CAL_BATTERY_SPIN);
    QSignalSpy steps(spin, &UpDownControl::Stepped);
    QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
    QTest::mouseClick(spin->DownButton(), Qt::LeftButton);
    QTest::mouseClick(spin->DownButton(), Qt::LeftButton);
    // One signal per click, carrying +1 for the up button and -1 for the down button, in click
    // order.
    QCOMPARE(steps.size(), 3);
    QCOMPARE(steps[0][0].toInt(), +1);
    QCOMPARE(steps[1][0].toInt(), -1);
    QCOMPARE(steps[2][0].toInt(), -1);
}

void DialogBuilderTest::controlTextReachesEveryKind() {
    QDialog about;
    const DialogControls a = BuildDialog(&about, IDD_ABOUTBOX);
    // ControlText reads the text the template gave this control.
    QCOMPARE(ControlText(a.Control(IDC_ABOUT_VERSION)), QStringLiteral("TD302 1.00"));
    // Both unnamed statics receive the same text, so SetControlText must cope with a picture label
    // as well as a text label.
    for (QWidget* w : a.All(IDC_STATIC))
        SetControlText(w, QStringLiteral("notice"));
    // The icon keeps its image; the notice line takes the text.
    auto* icon = qobject_cast<QLabel*>(a.All(IDC_STATIC)[0]);
    QVERIFY(!icon->pixmap().isNull());
    // Index 0 is the icon and index 1 the notice line, following their order in the template.
    QCOMPARE(ControlText(a.All(IDC_STATIC)[1]), QStringLiteral("notice"));

    QDialog port;
    const DialogControls p = BuildDialog(&port, IDD_PORT);
    // On a group box the text goes to the title, and on a push button to its label.
    SetControlText(p.Control(IDC_PORT_GROUP), QStringLiteral("Port"));
    QCOMPARE(p.Get<QGroupBox>(IDC_PORT_GROUP)->title(), QStringLiteral("Port"));
    SetControlText(p.Control(IDOK), QStringLiteral("OK"));
    QCOMPARE(ControlText(p.Control(IDOK)), QStringLiteral("OK"));
    // Language texts are plain text, never markup.
    QDialog progress;
    const DialogControls g = BuildDialog(&progress, IDD_PROGRESS);
    // Plain-text format keeps a translated string with markup characters from being drawn as rich
    // text.
    QCOMPARE(g.Get<QLabel>(IDC_PROGRESS_TEXT)->textFormat(), Qt::PlainText);
}

} // namespace qx418

QTEST_MAIN(qx418::DialogBuilderTest)
#include "dialog_builder_qt_test.moc"
