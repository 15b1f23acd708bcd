#include "res/announcer.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace qx418 {

namespace {

const QString kAnnouncerName = QStringLiteral("qx418Announcer");

} // namespace

void Announce(QWidget* context, const QString& text) {
    if (context == nullptr || text.isEmpty())
        return;
    QWidget* window = context->window();
    auto* notice = window->findChild<QWidget*>(kAnnouncerName, Qt::FindDirectChildrenOnly);
    if (notice == nullptr) {
        notice = new QWidget(window);
        notice->setObjectName(kAnnouncerName);
        notice->setFocusPolicy(Qt::NoFocus);
        notice->setAttribute(Qt::WA_TransparentForMouseEvents);
        notice->setGeometry(0, 0, 1, 1);
    }
    // Showing the notification is what a screen reader speaks; it is hidden
    // first so the same text twice is said twice.
    notice->hide();
    notice->setAccessibleName(text);
    notice->show();
}

QAccessibleInterface* AnnouncerFactory(const QString& /*className*/, QObject* object) {
    if (!object->isWidgetType() || object->objectName() != kAnnouncerName)
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
}

} // namespace qx418
