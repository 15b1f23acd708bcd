#pragma once

#include "link/link_outcome.h"
#include "link/link_state.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace qx418 {

class LanguageTable;

// A write is acknowledged block by block, but an acknowledge only says the
// radio received the frame, not that its memory holds it. Reading the whole
// image back and comparing it with what was sent shows what the radio really
// keeps. The same switch ([setup] verify of setting.ini, on unless it says
// 0) has every read made twice: the line carries no checksum, so only two
// equal passes show that no bit was flipped on the way.
namespace write_verification {

using Image = std::array<std::uint8_t, kLinkImageSize>;

bool Enabled(const std::filesystem::path& settings);
// Stores the switch as "1" or "0"; false when setting.ini cannot be written.
bool SetEnabled(const std::filesystem::path& settings, bool on);

// What the read-back starts from: every byte differs from what was written,
// so a block the radio never delivers cannot pass for a good one.
Image ReadBackSeed(std::span<const std::uint8_t, kLinkImageSize> written);

// How a verification ended.
struct Result {
    enum class Kind { Verified, Differs, ReadBackFailed };
    Kind kind = Kind::ReadBackFailed;
    int block = 0; // Differs: the first block (0..63) that differs
};

// Compares a completed read-back with what was written.
Result Compare(std::span<const std::uint8_t, kLinkImageSize> written,
               std::span<const std::uint8_t, kLinkImageSize> readBack);

// The texts of the verification phase, in the active language: what runs
// ("Verifying the radio's memory"), a failed verification (naming the first
// block that differs, with its address) and a verified write on COM `port`.
std::string RunningText(const LanguageTable& language);
std::string FailureText(const Result& result, const LanguageTable& language,
                        TextSurface surface = TextSurface::Dialog);
// The lasting status-bar note of a window after a failed verification.
std::string FailureNote(const LanguageTable& language);
std::string VerifiedText(int port, const LanguageTable& language);

} // namespace write_verification
} // namespace qx418
