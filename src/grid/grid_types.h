#pragma once

#include "platform/win_types.h"

#include <cstdint>
#include <string>

namespace qx418 {

// Cell state bits.
inline constexpr std::uint32_t GCS_FOCUSED = 0x01;
inline constexpr std::uint32_t GCS_SELECTED = 0x02;
inline constexpr std::uint32_t GCS_OUTLINED = 0x04;
inline constexpr std::uint32_t GCS_READONLY = 0x08;

// GridItem mask bits: which fields of the record are read or written.
inline constexpr std::uint32_t GCI_TEXT = 0x01;
inline constexpr std::uint32_t GCI_IMAGE = 0x02;
inline constexpr std::uint32_t GCI_DATA = 0x04;
inline constexpr std::uint32_t GCI_STATE = 0x08;
inline constexpr std::uint32_t GCI_BKCOLOR = 0x10;
inline constexpr std::uint32_t GCI_FGCOLOR = 0x20;
inline constexpr std::uint32_t GCI_FORMAT = 0x40;
inline constexpr std::uint32_t GCI_FONT = 0x80;
inline constexpr std::uint32_t GCI_ALL = 0xFFFFFFFFu;

// Notification codes sent to the grid's owner.
inline constexpr std::int32_t GCN_FOCUSENTER = -103;
inline constexpr std::int32_t GCN_FOCUSLEAVE = -104;
inline constexpr std::int32_t GCN_EDITREQUEST = -105;

// Which grid lines are drawn.
inline constexpr int GCL_NONE = 0;
inline constexpr int GCL_HORZ = 1;
inline constexpr int GCL_VERT = 2;
inline constexpr int GCL_BOTH = 3;

// A cell position; (-1, -1) names no cell.
struct CellCoord {
    std::int32_t row = -1;
    std::int32_t col = -1;
    bool operator==(const CellCoord&) const = default;
};

// A block of cells with inclusive bounds.
struct CellBlock {
    std::int32_t minRow = -1;
    std::int32_t minCol = -1;
    std::int32_t maxRow = -1;
    std::int32_t maxCol = -1;
    bool operator==(const CellBlock&) const = default;
};

// Several fields of one cell at once; `mask` names the fields that count.
struct GridItem {
    std::int32_t row = 0;
    std::int32_t col = 0;
    std::uint32_t mask = 0;
    std::uint32_t state = 0;
    std::uint32_t format = 0;
    std::string text;
    std::int32_t image = 0;
    COLORREF backColor = 0;
    COLORREF textColor = 0;
    std::uint32_t data = 0;
    LOGFONT font;
};

// Header of a notification: who sent it and why.
struct NotifyHeader {
    const void* from = nullptr; // the sending grid
    std::int32_t controlId = 0;
    std::int32_t code = 0;
};

// What the grid tells its owner about a cell. It lives only while the owner's
// handler runs; the owner copies what it wants to keep. `rect` is the cell's
// rectangle in screen coordinates with inclusive right and bottom edges
// (all zero when the cell is scrolled out of view).
struct GridNotify {
    NotifyHeader hdr;
    GridItem item;
    RECT rect;
};

// What the mouse is doing with the grid.
enum class MouseMode {
    Idle = 0,
    SelectAll = 1,
    SelectColumns = 2,
    SelectRows = 3,
    SelectCells = 4,
    OverRowDivider = 5,
    SizingRow = 6,
    OverColumnDivider = 7,
    SizingColumn = 8,
};

} // namespace qx418
