#include "link/worker_exchange_runner.h"

#include "link/link_outcome.h"
#include "res/control_ids.h"
#include "text/language_table.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <thread>

namespace qx418 {

namespace {

constexpr int kPollMs = 20;

// Spins the event loop without taking user input until `until` holds.
void WaitQuietly(const std::function<bool()>& until) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (until())
            loop.quit();
    });
    poll.start(kPollMs);
    if (!until())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

WorkerExchangeRunner::WorkerExchangeRunner(const LanguageTable& language,
                                           std::function<void(int port)> showPort)
    : language_(language), showPort_(std::move(showPort)) {}

void WorkerExchangeRunner::Run(const std::function<void()>& work) {
    searching_ = 0;
    stopRequested_ = false;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done = true;
    });
    WaitQuietly([&] { return done.load() || searching_.load() > 0; });
    if (!done.load())
        ShowSearchWindow(done);
    // After a cancel the search stops at its next step.
    WaitQuietly([&] { return done.load(); });
    worker.join();
}

void WorkerExchangeRunner::ShowSearchWindow(const std::atomic<bool>& done) {
    QProgressDialog window(QApplication::activeModalWidget());
    window.setWindowModality(Qt::ApplicationModal);
    if (window.parentWidget())
        window.setWindowTitle(window.parentWidget()->windowTitle());
    if (const auto cancel = language_.LookupResource(IDCANCEL))
        window.setCancelButtonText(QString::fromStdString(*cancel));
    // No percentage to show: the bar runs as a busy indicator.
    window.setRange(0, 0);
    window.setMinimumDuration(0);
    window.setAutoClose(false);
    window.setAutoReset(false);

    int shown = -1;
    auto update = [&] {
        if (done.load()) {
            window.accept();
            return;
        }
        const int port = searching_.load();
        if (port != shown) {
            shown = port;
            window.setLabelText(QString::fromStdString(LinkSearchText(port, language_)));
            if (port > 0 && showPort_)
                showPort_(port);
        }
    };
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &window, update);
    update();
    poll.start(kPollMs);
    window.exec();
    // Cancel, Esc or the close box: the search ends at its next step.
    if (!done.load())
        stopRequested_ = true;
}

} // namespace qx418
