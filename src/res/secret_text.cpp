#include "res/secret_text.h"

#include <QAccessible>
#include <QLineEdit>
#include <QStyle>

namespace qx418 {

namespace {

void FilterEvent(QAccessibleEvent* event);

// The toolkit hands events to a filter instead of the desktop bridge; with
// the filter out of the way for one call the event reaches the bridge.
void Forward(QAccessibleEvent* event) {
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&FilterEvent);
}

const QLineEdit* SecretEdit(QObject* object) {
    const auto* edit = qobject_cast<const QLineEdit*>(object);
    return edit != nullptr && edit->echoMode() != QLineEdit::Normal ? edit : nullptr;
}

QString Bullets(const QLineEdit& edit, qsizetype count) {
    const int bullet =
        edit.style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, &edit);
    return QString(count, QChar(bullet));
}

void FilterEvent(QAccessibleEvent* event) {
    const QLineEdit* edit = SecretEdit(event->object());
    if (edit == nullptr) {
        Forward(event);
        return;
    }
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
        QAccessibleTextInsertEvent masked(event->object(), inserted->changePosition(),
                                          Bullets(*edit, inserted->textInserted().size()));
        Forward(&masked);
        return;
    }
    case QAccessible::TextRemoved: {
        const auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
        QAccessibleTextRemoveEvent masked(event->object(), removed->changePosition(),
                                          Bullets(*edit, removed->textRemoved().size()));
        Forward(&masked);
        return;
    }
    case QAccessible::TextUpdated: {
        const auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
        QAccessibleTextUpdateEvent masked(event->object(), updated->changePosition(),
                                          Bullets(*edit, updated->textRemoved().size()),
                                          Bullets(*edit, updated->textInserted().size()));
        Forward(&masked);
        return;
    }
    case QAccessible::ValueChanged:
        // A value change carries the plain text; the text events above say enough.
        return;
    default:
        Forward(event);
        return;
    }
}

} // namespace

void InstallSecretTextFilter() {
    QAccessible::installUpdateHandler(&FilterEvent);
}

} // namespace qx418
