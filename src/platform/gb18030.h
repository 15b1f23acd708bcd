#pragma once

#include <string>
#include <string_view>

namespace qx418 {

// The text read as GB18030, as UTF-8, through the system's own converter.
// A byte that begins no GB18030 character becomes U+FFFD and the reading
// goes on with the next byte, so the result is always valid UTF-8.
std::string Gb18030ToUtf8(std::string_view text);

} // namespace qx418
