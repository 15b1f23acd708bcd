#pragma once

#include "platform/win_types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qx418 {

// One cell of the grid with everything needed to draw it.
struct GridCell {
    std::uint32_t state = 0;
    std::uint32_t format = 0;
    std::string text;
    std::int32_t image = -1;
    COLORREF backColor = CLR_DEFAULT;
    COLORREF textColor = CLR_DEFAULT;
    std::uint32_t data = 0;
    LOGFONT font;
};

// The cells of one row, one per column.
using GridRow = std::vector<std::unique_ptr<GridCell>>;

// Optional pictures for cells, all of one size, as 0xAARRGGBB pixels row by row.
struct GridImageList {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::vector<std::uint32_t>> images;

    bool GetImageInfo(std::int32_t index, SIZE& size) const {
        if (index < 0 || static_cast<std::size_t>(index) >= images.size() || width <= 0 ||
            height <= 0 ||
            images[static_cast<std::size_t>(index)].size() !=
                static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
            return false;
        }
        size = {width, height};
        return true;
    }
};

} // namespace qx418
