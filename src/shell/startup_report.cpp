/*
 * Takes the launch time from the environment. On the first turn of the event loop after the call,
 * it prints the elapsed milliseconds and the peak memory to standard output, then ends the program
 * with exit code 0.
 */
#include "shell/startup_report.h"

#include "platform/desktop_services.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace qx418 {

void ReportStartupWhenShown(QWidget* window) {
    const char* launched = std::getenv("QX418_BENCH_T0");
    if (launched == nullptr || window == nullptr)
        return;
    // atoll gives 0 for text that is not a number, and the elapsed time is then the whole time
    // since the epoch.
    const long long t0 = std::atoll(launched);
    // The first turn of the event loop delivers the window's expose and paint.
    QTimer::singleShot(0, window, [t0] {
        const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count();
        // Nanoseconds divided by 1e6 give milliseconds: 1500000 ns prints 1.5.
        std::printf("shown_ms=%.1f peak_rss_kb=%ld\n", static_cast<double>(now - t0) / 1e6,
                    PeakMemoryKb());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

} // namespace qx418
