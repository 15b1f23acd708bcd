#include "editor/view_printer.h"

#include "editor/wavet_view.h"
#include "grid/grid_ctrl.h"
#include "grid/qt_grid_painter.h"
#include "platform/local_time.h"
#include "platform/message_box.h"
#include "radio/wavet_doc.h"
#include "res/dialog_builder.h"
#include "text/language_table.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStringList>
#include <algorithm>

namespace qx418 {

namespace {

std::tm LocalNow() {
    return LocalTime(std::time(nullptr));
}

// The day names of the date line in the user's language; English for a
// language file without them.
print_layout::WeekdayNames Weekdays(const LanguageTable& language) {
    print_layout::WeekdayNames days;
    const std::string missing = language.LookupString("");
    for (std::size_t d = 0; d < days.size(); ++d) {
        const std::string name = language.LookupString("IDS_WEEKDAY_" + std::to_string(d));
        days[d] = name == missing || name.empty() ? print_layout::kEnglishWeekdays[d] : name;
    }
    return days;
}

} // namespace

ViewPrinter::ViewPrinter(CWavetView& view, const LanguageTable& language,
                         MessageBoxService& messages, QPrinter& printer)
    : ViewPrinter(*view.Form(), view.Grid(), view.Panel().Checks(), language, messages, printer) {
    documentPath_ = [&doc = view.Document()] { return doc.GetPathName(); };
}

ViewPrinter::ViewPrinter(QWidget& form, CGridCtrl& grid, const SettingsPanel::CheckBoxes& checks,
                         const LanguageTable& language, MessageBoxService& messages,
                         QPrinter& printer)
    : form_(form), grid_(grid), checks_(checks), language_(language), messages_(messages),
      printer_(printer), clock_(LocalNow) {}

QFont ViewPrinter::MakeFont(const LOGFONT& description) {
    QFont font = QtGridPainter::ToQFont(description);
    // Metric-compatible stand-ins first, so the page keeps its proportions
    // on desktops without the original face.
    font.setFamilies({QString::fromStdString(description.lfFaceName),
                      QStringLiteral("Liberation Serif"), QStringLiteral("Nimbus Roman"),
                      QStringLiteral("Tinos"), QStringLiteral("DejaVu Serif")});
    font.setStyleHint(QFont::Serif);
    return font;
}

QString ViewPrinter::JobName() const {
    const std::filesystem::path path = documentPath_ ? documentPath_() : std::filesystem::path();
    if (path.empty())
        return QString::fromStdString(language_.LookupString("IDS_UNTITLED"));
    return QString::fromStdString(path.stem().string());
}

bool ViewPrinter::Print() {
    // The dialog proposes its output file after the job's name: the
    // document's, never a title left from an earlier job or language.
    printer_.setDocName(JobName());
    if (!RunPrintDialog(printer_))
        return false;
    return RunJob(printer_);
}

bool ViewPrinter::PrintDirect() {
    return RunJob(printer_);
}

void ViewPrinter::PrintPreview() {
    QPrintPreviewDialog preview(&printer_, &form_);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [this](QPrinter* printer) { RunJob(*printer); });
    preview.exec();
}

bool ViewPrinter::PrintSetup(QPrinter& printer, QWidget* parent) {
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool ViewPrinter::RunPrintDialog(QPrinter& printer) {
    if (printDialog_)
        return printDialog_(printer);
    QPrintDialog dialog(&printer, &form_);
    // The configuration fits on one page.
    dialog.setMinMax(1, 1);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    return dialog.exec() == QDialog::Accepted;
}

bool ViewPrinter::RunJob(QPrinter& printer) {
    printer.setDocName(JobName());
    bool printed = false;
    if (OnBeginPrinting(printer)) {
        QPainter painter;
        if (painter.begin(&printer)) {
            // Printers that cannot make copies themselves get the page as
            // often as the dialog asked for.
            const int copies =
                printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
            for (int copy = 0; copy < copies; ++copy) {
                if (copy > 0)
                    printer.newPage();
                OnPrint(painter, 1);
            }
            printed = painter.end();
        }
    }
    OnEndPrinting();
    if (!printed) {
        // The printer refused the job: no printer installed, an output file
        // that cannot be written.
        messages_.Show(language_.LookupString("IDS_PRINT_FAILED"),
                       language_.LookupString("IDS_ERROR"), MbButtons::Ok, MbIcon::Stop);
    }
    return printed;
}

bool ViewPrinter::OnBeginPrinting(QPrinter& printer) {
    // The average character width is taken in the printer's own pixels, so
    // the margins follow the printer's resolution.
    printFont_ = MakeFont(print_layout::MeasuringFont());
    const QFontMetrics metrics(*printFont_, &printer);
    const int textWidth = metrics.horizontalAdvance(
        QString::fromLatin1(print_layout::kMeasureText.data(),
                            static_cast<qsizetype>(print_layout::kMeasureText.size())));
    geometry_ =
        print_layout::MeasurePage(grid_.GetVirtualWidth(), print_layout::CharWidth(textWidth),
                                  printer.width(), printer.height());
    return geometry_.IsUsable();
}

void ViewPrinter::OnPrint(QPainter& painter, int page) {
    using print_layout::PrintStep;
    printFont_ = MakeFont(print_layout::PrintingFont());
    painter.save();
    painter.setFont(*printFont_);
    painter.setPen(Qt::black);

    const std::string yes = language_.LookupString("IDS_YES");
    const std::string no = language_.LookupString("IDS_NO");
    lastPage_ = print_layout::PlanPage(
        geometry_, grid_, print_layout::FormatDateLine(clock_(), Weekdays(language_)),
        print_layout::BuildSettingsLines([this](int id) { return WindowText(id); }, checks_, yes,
                                         no),
        page);

    // One logical unit is one pixel of the on-screen grid; the grid and its
    // margins span the printable width.
    painter.setViewport(0, 0, geometry_.pageDeviceWidth, geometry_.pageDeviceHeight);
    QtGridPainter gridPainter(painter, true);
    for (const PrintStep& step : lastPage_.steps) {
        painter.setWindow(geometry_.OriginX(), -step.top, geometry_.pageLogicalWidth,
                          geometry_.pageLogicalHeight);
        switch (step.kind) {
        case PrintStep::Kind::Text:
            DrawText(painter, step);
            break;
        case PrintStep::Kind::HeadingRows:
            grid_.PrintHeaderRows(gridPainter);
            break;
        case PrintStep::Kind::ChannelRow:
            grid_.PrintRow(gridPainter, step.row);
            break;
        }
    }
    painter.setWindow(0, 0, geometry_.pageLogicalWidth, geometry_.pageLogicalHeight);
    painter.restore();
}

void ViewPrinter::OnEndPrinting() {
    printFont_.reset();
}

void ViewPrinter::DrawText(QPainter& painter, const print_layout::PrintStep& step) {
    const QRect rect = QtGridPainter::ToQRect(step.rect);
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(step.text));
    painter.restore();
}

std::string ViewPrinter::WindowText(int controlId) const {
    const QWidget* control = FindControl(&form_, controlId);
    if (control == nullptr)
        return {};
    // A drop-down list's window text is its selected item.
    if (const auto* list = qobject_cast<const QComboBox*>(control))
        return list->currentText().toStdString();
    return ControlText(control).toStdString();
}

} // namespace qx418
