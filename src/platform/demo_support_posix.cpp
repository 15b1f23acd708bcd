/*
 * Reports pseudo-terminals as present on every POSIX build.
 */
#include "platform/demo_support.h"

namespace qx418 {

bool HasPseudoTerminals() {
    return true;
}

} // namespace qx418
