/*
 * Resolves the text a control shows: the language table's entry for the control id first, else the
 * first template control with that id, else an empty string.
 */
#include "res/control_text.h"

#include "res/dialog_template.h"
#include "text/language_table.h"

namespace qx418 {

std::string ControlText(const LanguageTable& language, int templateId, int controlId) {
    // The lookup is keyed by the control id alone, so controls sharing an id across dialogs share
    // one translation.
    if (auto text = language.LookupResource(controlId))
        return *text;
    if (const DialogTemplate* dialog = FindDialogTemplate(templateId)) {
        for (const ControlTemplate& control : dialog->controls) {
            if (control.id == controlId)
                return control.text;
        }
    }
    return {};
}

} // namespace qx418
