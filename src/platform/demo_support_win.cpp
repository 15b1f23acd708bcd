#include "platform/demo_support.h"

namespace qx418 {

bool HasPseudoTerminals() {
    // Windows has no pseudo-terminals a serial port could stand on.
    return false;
}

} // namespace qx418
