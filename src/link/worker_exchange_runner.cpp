#include "link/worker_exchange_runner.h"

#include "link/link_outcome.h"
#include "res/control_ids.h"
#include "text/language_table.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <thread>

namespace qx418 {

WorkerExchangeRunner::WorkerExchangeRunner(const LanguageTable& language,
                                           std::function<void(int port)> showPort)
    : language_(language), showPort_(std::move(showPort)) {}

// The worker reports through report_ (a new port searched, the end), which
// hands the report to this thread; `changed_` is what this thread does with
// it in the current phase. Until the search window shows, and after it, the
// event loop runs without user input, as a blocking call would wait.
void WorkerExchangeRunner::Run(const std::function<void()>& work) {
    searching_ = 0;
    stopRequested_ = false;
    std::atomic<bool> done{false};
    QObject receiver;
    report_ = [this, &receiver] {
        QMetaObject::invokeMethod(
            &receiver,
            [this] {
                if (changed_)
                    changed_();
            },
            Qt::QueuedConnection);
    };
    QEventLoop waitForSearch;
    changed_ = [&] {
        if (done.load() || searching_.load() > 0)
            waitForSearch.quit();
    };
    std::thread worker([&] {
        work();
        done = true;
        report_();
    });
    if (!done.load() && searching_.load() == 0)
        waitForSearch.exec(QEventLoop::ExcludeUserInputEvents);
    if (!done.load())
        ShowSearchWindow(done);
    // After a cancel the search stops at its next step.
    QEventLoop waitForEnd;
    changed_ = [&] {
        if (done.load())
            waitForEnd.quit();
    };
    if (!done.load())
        waitForEnd.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    report_ = nullptr;
    changed_ = nullptr;
}

void WorkerExchangeRunner::Searching(int n) {
    searching_ = n;
    if (report_)
        report_();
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
    changed_ = [&] {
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
    changed_();
    if (!done.load())
        window.exec();
    // Cancel, Esc or the close box: the search ends at its next step.
    if (!done.load())
        stopRequested_ = true;
}

} // namespace qx418
