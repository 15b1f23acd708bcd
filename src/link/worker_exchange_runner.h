#pragma once

#include "link/calibration_exchange.h"

#include <atomic>
#include <functional>

namespace qx418 {

class LanguageTable;

// Runs the radio part of a calibration exchange on a worker thread while the
// user-interface thread goes on painting. Without the port search an exchange
// ends within two seconds, and nothing shows. Once the search moves to another
// port (it may walk 255 of them), a small modal window says that the program
// is searching, the main window's port pane follows the port being tried (as
// in the progress dialog), and its Cancel button gives the search up. Until
// then, and while a cancelled search winds down, input waits as it would for a
// blocking call; the modal window keeps every other window from starting a
// second exchange.
class WorkerExchangeRunner : public ExchangeRunner {
public:
    WorkerExchangeRunner(const LanguageTable& language, std::function<void(int port)> showPort);

    void Run(const std::function<void()>& work) override;
    void Searching(int n) override;
    bool StopRequested() const override { return stopRequested_.load(); }

private:
    void ShowSearchWindow(const std::atomic<bool>& done);

    const LanguageTable& language_;
    std::function<void(int port)> showPort_;
    std::atomic<int> searching_{0};
    std::atomic<bool> stopRequested_{false};
    std::function<void()> report_;  // the worker's: hands a change to this thread
    std::function<void()> changed_; // this thread's: what a change does now
};

} // namespace qx418
