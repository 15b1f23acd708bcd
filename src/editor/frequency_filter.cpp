/*
 * Decides, one typed character at a time, whether the frequency editor takes it.
 */
#include "editor/frequency_filter.h"

namespace qx418 {

bool AcceptFrequencyChar(std::string_view currentText, char32_t typed) {
    if (typed == U'\b' || (typed >= U'0' && typed <= U'9'))
        return true;
    // Only a point is looked for, because the editor writes a point for a comma.
    if (typed == U'.' || typed == U',')
        return currentText.find('.') == std::string_view::npos;
    return false;
}

} // namespace qx418
