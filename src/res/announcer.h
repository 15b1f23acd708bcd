#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;
class QWidget;

namespace qx418 {

// Tells assistive technology a short message without moving the keyboard
// focus: the end of a transfer, a note in the status bar. A screen reader
// speaks it once. The message is carried by a small notification object of
// the window `context` belongs to, shown anew for every message; nothing is
// drawn. An empty text says nothing.
void Announce(QWidget* context, const QString& text);

// The accessibility factory that gives that object its notification role.
QAccessibleInterface* AnnouncerFactory(const QString& className, QObject* object);

} // namespace qx418
