#include "factory/auto_calibration_dialog.h"

#include "factory/band_class.h"
#include "radio/wavet_doc.h"
#include "res/control_ids.h"
#include "res/dialog_builder.h"
#include "res/template_ids.h"
#include "res/translate_dialog.h"
#include "text/language_table.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace qx418 {

namespace {

int DocumentBandClass(const CWavetDoc& doc) {
    const BandLimits& limits = doc.GetBandLimits();
    return BandClass(limits.lower, limits.upper);
}

// The keys with which a focused scroll bar scrolls; releasing one ends the
// scroll like releasing the mouse does.
bool IsScrollKey(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

} // namespace

AutoCalibrationDialog::AutoCalibrationDialog(const CalibrationServices& services, QWidget* parent)
    : QDialog(parent), services_(services), exchange_(services.Exchange()),
      calibration_(
          services.doc.Image(), DocumentBandClass(services.doc),
          [this](const AdjustRecord& record) { exchange_.SendAdjustFrame(record.bytes()); }) {
    const DialogControls controls = BuildDialog(this, IDD_AUTO_CALIBRATION);
    list_ = controls.Get<QListWidget>(IDC_AUTO_LIST);
    scroll_ = controls.Get<QScrollBar>(IDC_AUTO_SCROLL);
    value_ = controls.Get<QLineEdit>(IDC_AUTO_VALUE);
    TranslateDialog(this, IDD_AUTO_CALIBRATION, services_.language);
    // The list has no caption of its own: the dialog's title names it.
    list_->setAccessibleName(windowTitle());

    // The scroll bar moves only as the calibration says: the arrows wrap at
    // the ends, and a settled position is sent when the mouse or key is let
    // go. The wheel and the scroll bar's own menu would move it without ever
    // settling, so they are kept away from it.
    scroll_->setContextMenuPolicy(Qt::PreventContextMenu);
    // A plain scroll bar control: its thumb does not stand for a page.
    scroll_->setPageStep(0);
    scroll_->installEventFilter(this);

    for (const std::string& text : services_.language.ReadList("TestData"))
        list_->addItem(QString::fromStdString(text));
    {
        const QSignalBlocker quiet(list_);
        if (list_->count() > 0)
            list_->setCurrentRow(0);
    }
    calibration_.Start(list_->count());
    ShowPosition();

    connect(list_, &QListWidget::currentRowChanged, this, &AutoCalibrationDialog::OnRowSelected);
    connect(scroll_, &QScrollBar::actionTriggered, this, &AutoCalibrationDialog::OnScrollAction);
    connect(controls.Get<QPushButton>(IDOK), &QPushButton::clicked, this,
            &AutoCalibrationDialog::accept);
    connect(controls.Get<QPushButton>(IDCANCEL), &QPushButton::clicked, this,
            &AutoCalibrationDialog::reject);
}

AutoCalibrationDialog::~AutoCalibrationDialog() {
    // However the dialog goes, the port it was handed open is closed.
    services_.port.Close();
}

void AutoCalibrationDialog::ShowPosition() {
    const QSignalBlocker quiet(scroll_);
    scroll_->setRange(calibration_.RangeMin(), calibration_.RangeMax());
    scroll_->setValue(calibration_.Position());
    value_->setText(QString::number(calibration_.Position()));
    // The value and its scroll bar belong to the item chosen in the list.
    const QListWidgetItem* item = list_->currentItem();
    const QString name = item != nullptr ? item->text() : QString();
    value_->setAccessibleName(name);
    scroll_->setAccessibleName(name);
}

void AutoCalibrationDialog::OnRowSelected(int row) {
    calibration_.SelectRow(row);
    ShowPosition();
}

void AutoCalibrationDialog::OnScrollAction(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        calibration_.LineLeft();
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        calibration_.LineRight();
        break;
    case QAbstractSlider::SliderMove:
        calibration_.Track(scroll_->sliderPosition());
        break;
    default:
        // Page clicks and Home/End leave the value where it is.
        break;
    }
    // The action has not been applied yet: this position is the one it applies.
    scroll_->setSliderPosition(calibration_.Position());
    value_->setText(QString::number(calibration_.Position()));
}

bool AutoCalibrationDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched != scroll_)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Wheel:
        return true;
    case QEvent::KeyPress: {
        // The arrow keys step as the arrow buttons do: left and up one
        // down, right and down one up (Qt's scroll bars turn the
        // horizontal keys round).
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Up) {
            scroll_->triggerAction(QAbstractSlider::SliderSingleStepSub);
            return true;
        }
        if (key == Qt::Key_Right || key == Qt::Key_Down) {
            scroll_->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        const auto button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::LeftButton || button == Qt::MiddleButton) {
            // Let the scroll bar finish the drag or the arrow first, then
            // send where it settled.
            scroll_->event(event);
            EndScroll();
            return true;
        }
        return false;
    }
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat() && IsScrollKey(key->key()))
            EndScroll();
        return false;
    }
    default:
        return false;
    }
}

void AutoCalibrationDialog::EndScroll() {
    calibration_.EndScroll();
    // Where the scroll bar settled is stored in the image: one step.
    services_.RecordStep("IDS_STEP_CALIBRATION");
}

void AutoCalibrationDialog::Finish() {
    services_.port.Close();
    finished_ = true;
}

void AutoCalibrationDialog::accept() {
    if (!finished_) {
        calibration_.Accept();
        Finish();
    }
    QDialog::accept();
}

void AutoCalibrationDialog::reject() {
    if (!finished_) {
        calibration_.Abandon();
        Finish();
    }
    QDialog::reject();
}

} // namespace qx418
