#pragma once

#include "fleet_summary.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace qx418::cli {

// The CSV file of `--log`: a line per radio with the local time it finished,
// its port, its result as one English word and the reason of a failure:
//   time,port,result,reason
//   2026-12-13 14:05:09,COM1,written,
// A new or empty file gets that heading first; an existing one is appended
// to, so one file can gather the radios of many runs. Every line is flushed
// at once: the log stays whole when the station is switched off.
class StationLog {
public:
    // Opens `file` for appending; nothing after putting the reason into
    // `error`.
    static std::optional<StationLog> Open(const std::filesystem::path& file, std::string& error);

    void Append(const RadioOutcome& outcome);

    // One CSV field: quoted when it holds a comma, a quote or a line break.
    static std::string Field(const std::string& text);

private:
    explicit StationLog(std::ofstream out) : out_(std::move(out)) {}
    std::ofstream out_;
};

} // namespace qx418::cli
