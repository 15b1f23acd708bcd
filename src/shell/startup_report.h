#pragma once

class QWidget;

namespace qx418 {

// For the start-up benchmark: when QX418_BENCH_T0 holds the wall-clock time
// (nanoseconds since the epoch) at which the program was launched, prints
// "shown_ms=<time to the shown window> peak_rss_kb=<peak memory>" once the
// event loop has shown `window`, then quits. Does nothing otherwise.
void ReportStartupWhenShown(QWidget* window);

} // namespace qx418
