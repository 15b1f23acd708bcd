#pragma once

class QWidget;

namespace qx418 {

class LanguageTable;

// Replaces the caption of a dialog built from template `templateId` and the
// texts of its direct child controls with the language file's [Resource]
// values, keyed by the decimal template or control id. A missing or empty
// value leaves the template text. Controls inside a group box are siblings of
// it, so one pass over the direct children reaches them all.
void TranslateDialog(QWidget* window, int templateId, const LanguageTable& table);

} // namespace qx418
