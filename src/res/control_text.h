#pragma once

#include <string>

namespace qx418 {

class LanguageTable;

// The text a control of a built-in dialog shows: its translation from the
// language file, or the template text when the file has none.
std::string ControlText(const LanguageTable& language, int templateId, int controlId);

} // namespace qx418
