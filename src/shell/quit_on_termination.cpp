/*
 * Watches the platform layer's termination descriptor with a socket notifier and quits the event
 * loop once it becomes readable, after taking the request.
 */
#include "shell/quit_on_termination.h"

#include "platform/desktop_services.h"

#include <QCoreApplication>
#include <QSocketNotifier>

namespace qx418 {

void QuitOnTermination() {
    static bool watching = false;
    // After one successful call, later calls do nothing; a negative descriptor leaves nothing
    // watched, and a later call tries again.
    const int requests = watching ? -1 : TerminationRequestDescriptor();
    if (requests < 0)
        return;
    watching = true;
    auto* notifier =
        new QSocketNotifier(requests, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        TakeTerminationRequest();
        QCoreApplication::quit();
    });
}

} // namespace qx418
