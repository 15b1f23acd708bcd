#include "factory/manual_calibration_dialog.h"

#include "factory/calibration_item.h"
#include "factory/numeric_edit.h"
#include "platform/message_box.h"
#include "radio/wavet_doc.h"
#include "res/control_ids.h"
#include "res/dialog_builder.h"
#include "res/template_ids.h"
#include "res/translate_dialog.h"
#include "res/up_down_control.h"
#include "text/language_table.h"

#include <QLineEdit>
#include <QPushButton>

namespace qx418 {

namespace {

struct CalibrationField {
    int edit;
    int spin;
};

// The field and spin arrows of each calibration item, in item order.
constexpr std::array<CalibrationField, kCalibrationItemCount> kFields{{
    {IDC_CAL_TX_FREQ_LOW, IDC_CAL_TX_FREQ_LOW_SPIN},
    {IDC_CAL_TX_FREQ_MID, IDC_CAL_TX_FREQ_MID_SPIN},
    {IDC_CAL_TX_FREQ_HIGH, IDC_CAL_TX_FREQ_HIGH_SPIN},
    {IDC_CAL_HIGH_POWER_LOW, IDC_CAL_HIGH_POWER_LOW_SPIN},
    {IDC_CAL_HIGH_POWER_MID, IDC_CAL_HIGH_POWER_MID_SPIN},
    {IDC_CAL_HIGH_POWER_HIGH, IDC_CAL_HIGH_POWER_HIGH_SPIN},
    {IDC_CAL_LOW_POWER_LOW, IDC_CAL_LOW_POWER_LOW_SPIN},
    {IDC_CAL_LOW_POWER_MID, IDC_CAL_LOW_POWER_MID_SPIN},
    {IDC_CAL_LOW_POWER_HIGH, IDC_CAL_LOW_POWER_HIGH_SPIN},
    {IDC_CAL_SQUELCH_LOW, IDC_CAL_SQUELCH_LOW_SPIN},
    {IDC_CAL_SQUELCH_MID, IDC_CAL_SQUELCH_MID_SPIN},
    {IDC_CAL_SQUELCH_HIGH, IDC_CAL_SQUELCH_HIGH_SPIN},
    {IDC_CAL_BATTERY, IDC_CAL_BATTERY_SPIN},
    {IDC_CAL_VOX1, IDC_CAL_VOX1_SPIN},
    {IDC_CAL_VOX9, IDC_CAL_VOX9_SPIN},
}};

} // namespace

ManualCalibrationDialog::ManualCalibrationDialog(const CalibrationServices& services,
                                                 QWidget* parent)
    : QDialog(parent), services_(services) {
    const DialogControls controls = BuildDialog(this, IDD_MANUAL_CALIBRATION);
    TranslateDialog(this, IDD_MANUAL_CALIBRATION, services_.language);

    for (int item = 0; item < kCalibrationItemCount; ++item) {
        auto* field = new NumericEdit(controls.Get<QLineEdit>(kFields[item].edit));
        const NumericRange range = CalibrationItemRange(item);
        field->SetRange(range.Min(), range.Max(), range.Step());
        fields_[item] = field;
        connect(field, &NumericEdit::Committed, this,
                [this, item](int value) { Store(item, value); });
        connect(controls.Get<UpDownControl>(kFields[item].spin), &UpDownControl::Stepped, this,
                [this, item](int direction) {
                    CommitFieldBeingTyped();
                    Store(item, fields_[item]->Step(direction));
                });
    }
    LoadFields();

    connect(controls.Get<QPushButton>(IDC_CAL_READ), &QPushButton::clicked, this,
            &ManualCalibrationDialog::OnRead);
    connect(controls.Get<QPushButton>(IDC_CAL_WRITE), &QPushButton::clicked, this,
            &ManualCalibrationDialog::OnWrite);
    connect(controls.Get<QPushButton>(IDCANCEL), &QPushButton::clicked, this, &QDialog::reject);
}

ManualCalibrationDialog::~ManualCalibrationDialog() {
    // The fields lose the focus while the dialog is torn down; nothing may be
    // committed into the image from a half-destroyed dialog.
    for (NumericEdit* field : fields_)
        if (field)
            field->disconnect(this);
}

void ManualCalibrationDialog::LoadFields() {
    // Values outside their range show as stored (the squelch thresholds read
    // through the image's 127 clamp); leaving a field pulls them into range.
    const MemoryImage& image = services_.doc.Image();
    for (int item = 0; item < kCalibrationItemCount; ++item)
        fields_[item]->SetValue(image.CalibrationItem(item));
}

// The spin arrows never take the keyboard, so the field being typed in keeps
// it while an arrow is clicked; its value counts first, as if it were left.
void ManualCalibrationDialog::CommitFieldBeingTyped() {
    for (NumericEdit* field : fields_) {
        if (field->Edit()->hasFocus())
            field->Commit();
    }
}

void ManualCalibrationDialog::Store(int item, int value) {
    services_.doc.Image().SetCalibrationItem(item, value);
    services_.RecordStep("IDS_STEP_CALIBRATION");
}

void ManualCalibrationDialog::OnRead() {
    if (!ReadCalibrationFromRadio(services_, CalibrationExchange::PortAfterRead::Close))
        return;
    LoadFields();
    services_.messages.Show(services_.language.LookupString("IDS_PROMPT_READSUCC"),
                            services_.language.LookupString("IDS_PROMPT"), MbButtons::Ok,
                            MbIcon::None);
}

void ManualCalibrationDialog::OnWrite() {
    if (!WriteCalibrationToRadio(services_))
        return;
    services_.messages.Show(services_.language.LookupString("IDS_PROMPT_WRITESUCC"),
                            services_.language.LookupString("IDS_PROMPT"), MbButtons::Ok,
                            MbIcon::None);
}

} // namespace qx418
