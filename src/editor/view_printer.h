#pragma once

#include "editor/print_layout.h"
#include "editor/settings_panel.h"

#include <QFont>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>

class QPainter;
class QPrinter;
class QWidget;

namespace qx418 {

class CGridCtrl;
class CWavetView;
class LanguageTable;
class MessageBoxService;

// Prints the form view's page: the date and time, the radio-wide settings as
// the panel shows them, and the channel table's heading row with every
// channel that has a receive frequency. The frame's File commands call it:
// Print (with the print dialog), PrintDirect, PrintPreview; PrintSetup
// belongs to the application, which owns the one QPrinter all of them use.
//
// A print job runs the steps of the page in order: OnBeginPrinting measures
// the printer, OnPrint draws the page, OnEndPrinting releases the font the
// job made; a preview is a job on the preview's printer. Nothing of it
// changes the document.
class ViewPrinter {
public:
    ViewPrinter(CWavetView& view, const LanguageTable& language, MessageBoxService& messages,
                QPrinter& printer);
    // The parts of a form that printing reads: the settings-panel controls
    // (found by id among the form's children), the channel grid and the
    // check-box members.
    ViewPrinter(QWidget& form, CGridCtrl& grid, const SettingsPanel::CheckBoxes& checks,
                const LanguageTable& language, MessageBoxService& messages, QPrinter& printer);
    ViewPrinter(const ViewPrinter&) = delete;
    ViewPrinter& operator=(const ViewPrinter&) = delete;

    // File > Print: the print dialog (one page; printing to a PDF file is one
    // of its printers), then the job. False when cancelled or failed.
    bool Print();
    // Print without the dialog, on the printer as last set up.
    bool PrintDirect();
    // The modal print-preview window; its print button prints as Print does.
    void PrintPreview();
    // The application's print setup: paper, orientation and margins of the
    // printer. False when cancelled.
    static bool PrintSetup(QPrinter& printer, QWidget* parent);

    // One whole job on `printer`: measure, print the page, release the font.
    // A printer that cannot be started gets a message; false then.
    bool RunJob(QPrinter& printer);

    // ---- the steps of a job ------------------------------------------------
    // False for a printer without a printable area (nothing is printed).
    bool OnBeginPrinting(QPrinter& printer);
    void OnPrint(QPainter& painter, int page);
    void OnEndPrinting();

    // The font of the job's current step; none outside a job.
    const std::optional<QFont>& PrintFont() const { return printFont_; }
    const print_layout::PageGeometry& Geometry() const { return geometry_; }
    // The page as last printed.
    const print_layout::PagePlan& LastPage() const { return lastPage_; }

    // Local time of the date line; tests give a fixed one.
    void SetClock(std::function<std::tm()> clock) { clock_ = std::move(clock); }
    // The name of print jobs, from which the print dialog proposes the
    // output file: the document's file name without its extension, or the
    // language's "Untitled".
    QString JobName() const;
    // Stands in for the print dialog (tests); returns false for Cancel.
    void SetPrintDialog(std::function<bool(QPrinter&)> dialog) { printDialog_ = std::move(dialog); }

    // A font of the page's face in `height` pixels of the device it is used on
    // (negative: character height), falling back to another serif face where
    // the page's face is not installed.
    static QFont MakeFont(const LOGFONT& font);

private:
    bool RunPrintDialog(QPrinter& printer);
    std::string WindowText(int controlId) const;
    void DrawText(QPainter& painter, const print_layout::PrintStep& step);

    QWidget& form_;
    CGridCtrl& grid_;
    const SettingsPanel::CheckBoxes& checks_;
    const LanguageTable& language_;
    MessageBoxService& messages_;
    QPrinter& printer_;
    std::function<std::tm()> clock_;
    std::function<bool(QPrinter&)> printDialog_;
    std::function<std::filesystem::path()> documentPath_;

    std::optional<QFont> printFont_;
    print_layout::PageGeometry geometry_;
    print_layout::PagePlan lastPage_;
};

} // namespace qx418
