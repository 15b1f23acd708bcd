#pragma once

#include <chrono>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace qx418 {
class LanguageTable;
}

namespace qx418::cli {

// What became of one radio on one port.
struct RadioOutcome {
    enum class Result { Read, Written, Verified, Failed, Cancelled };

    int port = 0;
    Result result = Result::Failed;
    std::string reason; // why it failed, in the user's language; empty on success
    std::chrono::milliseconds duration{0};
    std::chrono::system_clock::time_point finished;

    bool Succeeded() const {
        return result == Result::Read || result == Result::Written || result == Result::Verified;
    }
};

// The result in the user's language, for the summary and the progress lines.
std::string ResultText(const LanguageTable& language, RadioOutcome::Result result);
// The result as one fixed English word, for logs that programs read.
std::string_view ResultWord(RadioOutcome::Result result);
// A duration for people: "2.7 s".
std::string Seconds(std::chrono::milliseconds duration);

// The table after a run: a heading, then port, result, time and the reason of
// a failure, one line per radio in the order they finished.
void PrintSummary(std::ostream& out, const LanguageTable& language,
                  const std::vector<RadioOutcome>& outcomes);

// 0 only when every radio succeeded, else 1.
int SummaryExitCode(const std::vector<RadioOutcome>& outcomes);

} // namespace qx418::cli
