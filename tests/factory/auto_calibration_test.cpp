/*
 * Checks AutoCalibration on its own, with no dialog or radio: every record it would send lands in
 * `sent` as its eight bytes, and the image's calibration items are read back directly. The tests
 * call Start first, then a row change, an arrow step, a drag or a closing mode, and compare the
 * sent bytes with what the image then holds. As the records show, the bytes are mode, band class,
 * point, item and value, followed by three 0xFF. Position moves at once, but only EndScroll stores
 * the value and sends it.
 */
#include "factory/auto_calibration.h"
#include "radio/memory_image.h"

#include <gtest/gtest.h>
#include <vector>

namespace qx418 {
namespace {

using Bytes = AdjustRecord::Bytes;
// Filler for the three tail bytes that every record keeps.
constexpr std::uint8_t FF = 0xFF;

// An automatic calibration over a blank image, recording every frame.
class AutoCalibrationTest : public testing::Test {
protected:
    // Gives each item its own value, 10 plus its index (item 5 holds 15), so a record shows which
    // row's value it carries.
    AutoCalibrationTest() {
        for (int item = 0; item < MemoryImage::kCalibrationItemCount; ++item)
            image.SetCalibrationItem(item, 10 + item);
    }

    // Constructing the calibration sends nothing; the callback only copies each record's bytes, so
    // `sent` holds exactly what would go to the radio. The default band class 1 is what the Make()
    // calls in most tests get.
    AutoCalibration Make(int bandClass = 1) {
        return AutoCalibration(image, bandClass,
                               [this](const AdjustRecord& r) { sent.push_back(r.bytes()); });
    }

    MemoryImage image;
    std::vector<Bytes> sent;
};

TEST_F(AutoCalibrationTest, StartSendsItemZeroFromTheImage) {
    image.SetCalibrationItem(0, 0xC8);
    AutoCalibration cal = Make(0);
    // Nothing goes out before Start.
    EXPECT_TRUE(sent.empty());
    // Start(15) gives fifteen rows and selects row 0, whose item is loaded into the position and
    // sent once in adjusting mode (1).
    cal.Start(15);
    EXPECT_EQ(cal.SelectedRow(), 0);
    EXPECT_EQ(cal.RangeMax(), 255);
    EXPECT_EQ(cal.Position(), 0xC8);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (Bytes{1, 0, 0, 0, 0xC8, FF, FF, FF}));
}

// At 255 a right step wraps to 0, but the image and the radio see it only when the scroll ends.
// From 0 a left step wraps back to 255.
TEST_F(AutoCalibrationTest, RightArrowAt255WrapsStoresAndSendsOnTheEndOfTheScroll) {
    image.SetCalibrationItem(0, 255);
    AutoCalibration cal = Make(1);
    cal.Start(15);
    sent.clear();
    cal.LineRight();
    EXPECT_EQ(cal.Position(), 0);
    EXPECT_EQ(image.CalibrationItem(0), 255) << "nothing is stored before the scroll ends";
    EXPECT_TRUE(sent.empty());
    cal.EndScroll();
    EXPECT_EQ(image.CalibrationItem(0), 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (Bytes{1, 1, 0, 0, 0, FF, FF, FF}));
    cal.LineLeft();
    EXPECT_EQ(cal.Position(), 255);
    cal.LineLeft();
    EXPECT_EQ(cal.Position(), 254);
}

// For rows 0 to 8 the point byte is row % 3 (row 5 gives point 2), and each row loads its own item
// (10 + row), with the full 0..255 range.
TEST_F(AutoCalibrationTest, SelectingRowsLoadsTheirPointAndValue) {
    AutoCalibration cal = Make(2);
    cal.Start(15);
    for (int row = 0; row < 9; ++row) {
        sent.clear();
        cal.SelectRow(row);
        EXPECT_EQ(cal.RangeMax(), 255);
        EXPECT_EQ(cal.Position(), 10 + row);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], (Bytes{1, 2, std::uint8_t(row % 3), std::uint8_t(row),
                                  std::uint8_t(10 + row), FF, FF, FF}));
    }
}

// Row 10 holds 0xC8 = 200, above its range of 0..127, so the position reads 127 and the record
// carries 127 with point 10 % 3 = 1. The next step right wraps to 0, which EndScroll stores at
// 0x3E0 + 10 = 0x3EA.
TEST_F(AutoCalibrationTest, SquelchRowReadsThroughThe127Clamp) {
    image.SetCalibrationItem(10, 0xC8);
    AutoCalibration cal = Make(0);
    cal.Start(15);
    sent.clear();
    cal.SelectRow(10);
    EXPECT_EQ(cal.RangeMax(), 127);
    EXPECT_EQ(cal.Position(), 127);
    EXPECT_EQ(sent.back(), (Bytes{1, 0, 1, 10, 127, FF, FF, FF}));
    // Wrapping happens at 127 now.
    cal.LineRight();
    EXPECT_EQ(cal.Position(), 0);
    cal.EndScroll();
    EXPECT_EQ(image.Raw()[0x3EA], 0);
}

// Row 13 has no stored item: its range is 0..127 and it loads nothing, so the position 200 left by
// row 5 is clamped to 127 and the point 2 of row 5 is kept. A step there is sent (126) but leaves
// the image exactly as it was.
TEST_F(AutoCalibrationTest, RowsBeyondTheSquelchLoadNothingAndStoreNothing) {
    image.SetCalibrationItem(5, 200);
    AutoCalibration cal = Make(1);
    cal.Start(15);
    cal.SelectRow(5); // point 2, position 200
    sent.clear();
    cal.SelectRow(13);
    EXPECT_EQ(cal.RangeMax(), 127);
    EXPECT_EQ(cal.Position(), 127) << "the position stays as far as the range allows";
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (Bytes{1, 1, 2, 13, 127, FF, FF, FF})) << "point kept from row 5";

    const MemoryImage before = image;
    cal.LineLeft();
    cal.EndScroll();
    EXPECT_EQ(sent.back(), (Bytes{1, 1, 2, 13, 126, FF, FF, FF}));
    EXPECT_EQ(image, before);
}

// Track moves the position without sending. 300 lies past the range and ends at 255. Only the last
// tracked value, 77, is stored and sent when the scroll ends.
TEST_F(AutoCalibrationTest, DraggingSendsOnlyTheSettledPosition) {
    AutoCalibration cal = Make(0);
    cal.Start(15);
    sent.clear();
    for (int p : {20, 60, 140, 300})
        cal.Track(p);
    EXPECT_EQ(cal.Position(), 255);
    cal.Track(77);
    EXPECT_TRUE(sent.empty());
    cal.EndScroll();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][4], 77);
    EXPECT_EQ(image.CalibrationItem(0), 77);
}

// Accept sends mode 2 and Abandon mode 0, each with the band class, point, item and value of the
// last record.
TEST_F(AutoCalibrationTest, OkAndCancelSendTheirModes) {
    AutoCalibration cal = Make(1);
    cal.Start(15);
    cal.Accept();
    EXPECT_EQ(sent.back(), (Bytes{2, 1, 0, 0, 10, FF, FF, FF}));
    cal.Abandon();
    EXPECT_EQ(sent.back(), (Bytes{0, 1, 0, 0, 10, FF, FF, FF}));
}

// With no rows no row is selected (-1), yet Start still sends item 0 with its value 10. A later
// step sends item 0xFF with the moved value 11 and stores nothing.
TEST_F(AutoCalibrationTest, AnEmptyListSendsItemZeroFirstThenNoItemAndStoresNothing) {
    AutoCalibration cal = Make(0);
    cal.Start(0);
    EXPECT_EQ(cal.SelectedRow(), -1);
    EXPECT_EQ(sent.back(), (Bytes{1, 0, 0, 0, 10, FF, FF, FF}));
    const MemoryImage before = image;
    cal.LineRight();
    cal.EndScroll();
    EXPECT_EQ(sent.back(), (Bytes{1, 0, 0, FF, 11, FF, FF, FF}));
    EXPECT_EQ(image, before);
}

} // namespace
} // namespace qx418
