/*
 * Masks the text of password-style line edits in accessibility updates. InstallSecretTextFilter
 * makes FilterEvent the toolkit's update handler. FilterEvent runs each event through
 * PassWithoutSecrets, whose forwarding step is ToBridge. ToBridge delivers the event, or its
 * masked copy, with the handler briefly removed.
 */
#include "res/secret_text.h"

#include <QAccessible>
#include <QLineEdit>
#include <QStyle>

namespace qx418 {

namespace {

// Declared ahead because ToBridge reinstalls it.
void FilterEvent(QAccessibleEvent* event);

// The toolkit hands events to a filter instead of the desktop bridge; with
// the filter out of the way for one call the event reaches the bridge.
void ToBridge(QAccessibleEvent* event) {
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    // Reinstalled only after delivery; installing it first would send the event back into
    // FilterEvent over and over.
    QAccessible::installUpdateHandler(&FilterEvent);
}

void FilterEvent(QAccessibleEvent* event) {
    PassWithoutSecrets(event, &ToBridge);
}

const QLineEdit* SecretEdit(QObject* object) {
    const auto* edit = qobject_cast<const QLineEdit*>(object);
    // Any echo mode but Normal counts as secret, so NoEcho and PasswordEchoOnEdit fields are
    // masked too.
    return edit != nullptr && edit->echoMode() != QLineEdit::Normal ? edit : nullptr;
}

QString Bullets(const QLineEdit& edit, qsizetype count) {
    const int bullet =
        edit.style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, &edit);
    return QString(count, QChar(bullet));
}

} // namespace

void PassWithoutSecrets(QAccessibleEvent* event, QAccessible::UpdateHandler next) {
    const QLineEdit* edit = SecretEdit(event->object());
    if (edit == nullptr) {
        next(event);
        return;
    }
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
        // The masked copy lives on this stack frame only while next runs.
        QAccessibleTextInsertEvent masked(event->object(), inserted->changePosition(),
                                          Bullets(*edit, inserted->textInserted().size()));
        next(&masked);
        return;
    }
    case QAccessible::TextRemoved: {
        const auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
        QAccessibleTextRemoveEvent masked(event->object(), removed->changePosition(),
                                          Bullets(*edit, removed->textRemoved().size()));
        next(&masked);
        return;
    }
    case QAccessible::TextUpdated: {
        const auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
        QAccessibleTextUpdateEvent masked(event->object(), updated->changePosition(),
                                          Bullets(*edit, updated->textRemoved().size()),
                                          Bullets(*edit, updated->textInserted().size()));
        next(&masked);
        return;
    }
    case QAccessible::ValueChanged:
        // A value change carries the plain text; the text events above say enough.
        return;
    // Events other than these four kinds pass unchanged, even for a secret field.
    default:
        next(event);
        return;
    }
}

void InstallSecretTextFilter() {
    QAccessible::installUpdateHandler(&FilterEvent);
}

} // namespace qx418
