/*
 * Records each finished radio as one CSV line in a log file opened for appending. Open writes the
 * heading only when the file is still empty. Append formats the time, port, result and reason,
 * quotes the reason through Field, and flushes each line.
 */
#include "station_log.h"

#include "platform/local_time.h"
#include "port_names.h"

#include <ctime>

namespace qx418::cli {

namespace {

std::string TimeText(std::chrono::system_clock::time_point at) {
    const std::tm local = LocalTime(std::chrono::system_clock::to_time_t(at));
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

} // namespace

std::optional<StationLog> StationLog::Open(const std::filesystem::path& file, std::string& error) {
    std::ofstream out(file, std::ios::app);
    if (!out) {
        error = "cannot write the log " + file.string();
        return std::nullopt;
    }
    // In append mode the position is not known until something is written, so seeking to the end
    // first makes tellp report the file's size; 0 marks a new or empty file.
    out.seekp(0, std::ios::end);
    if (out.tellp() == 0)
        out << "time,port,result,reason\n" << std::flush;
    return StationLog(std::move(out));
}

void StationLog::Append(const RadioOutcome& outcome) {
    out_ << TimeText(outcome.finished) << ',' << PortName(outcome.port) << ','
         << ResultWord(outcome.result) << ',' << Field(outcome.reason) << '\n'
         << std::flush;
}

std::string StationLog::Field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    // A quote is doubled and the whole field wrapped in quotes: `say "hi", ok` becomes `"say
    // ""hi"", ok"`.
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

} // namespace qx418::cli
