#pragma once

class QWidget;

namespace qx418 {

class CGridCtrl;
class LanguageTable;

// Names the form's parts that have no caption of their own for a screen
// reader, in the active language: the scrolling form and the channel grid.
void NameFormParts(QWidget* form, QWidget* grid, const LanguageTable& language);

// Names an in-place editor after the cell it is about to edit ("Channel 3,
// RX Tone"): its accessible name, and a hidden caption linked to it, which
// is what a screen reader reads for a drop-down list.
void NameCellEditor(QWidget* editor, const CGridCtrl& grid, int row, int col,
                    const LanguageTable& language);

} // namespace qx418
