#pragma once

namespace qx418 {

// Which way a transfer with the radio moves the image.
enum class Direction {
    Read,  // from the radio into the image
    Write, // from the image into the radio
};

} // namespace qx418
