#pragma once

class QWidget;

namespace qx418 {

class CWavetDoc;
class LanguageTable;
class MessageBoxService;

// The main form view in the middle of the main window, showing and editing
// the document. It refreshes itself whenever the document updates its views.
QWidget* CreateWavetView(CWavetDoc& doc, const LanguageTable& language, MessageBoxService& messages,
                         QWidget* parent);

} // namespace qx418
