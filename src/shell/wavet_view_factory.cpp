/*
 * Builds the main form view from the IDD_WAVET_FORM dialog template and keeps its texts in the
 * active language. The view registers a listener with the document when constructed, translates
 * its controls and the top-level window title on every view update, and removes the listener when
 * destroyed. The document and the language table are held by reference, so both must outlive the
 * view.
 */
#include "shell/wavet_view_factory.h"

#include "radio/wavet_doc.h"
#include "res/dialog_builder.h"
#include "res/template_ids.h"
#include "res/translate_dialog.h"
#include "shell/language_table.h"

namespace qx418 {

namespace {

// The form of template 101 with its texts in the active language, refreshed
// on every update of the document's views.
class FormView : public QWidget {
public:
    FormView(CWavetDoc& doc, const LanguageTable& language, QWidget* parent)
        : QWidget(parent), doc_(doc), language_(language) {
        BuildDialog(this, IDD_WAVET_FORM);
        // The id is kept so the destructor can unregister; without that, a later document update
        // would call into a destroyed widget.
        listener_ = doc_.AddViewListener([this] { OnUpdate(); });
        // Translates once now, before the document's first update.
        OnUpdate();
    }
    ~FormView() override { doc_.RemoveViewListener(listener_); }

private:
    void OnUpdate() {
        TranslateDialog(this, IDD_WAVET_FORM, language_);
        // When the form has no parent, it is its own window and its title is left untouched.
        if (QWidget* frame = window(); frame != this)
            frame->setWindowTitle(QString::fromStdString(language_.LookupString("IDS_WINDOWNAME")));
    }

    CWavetDoc& doc_;
    const LanguageTable& language_;
    int listener_ = 0;
};

} // namespace

QWidget* CreateWavetView(CWavetDoc& doc, const LanguageTable& language, MessageBoxService&,
                         QWidget* parent) {
    return new FormView(doc, language, parent);
}

} // namespace qx418
