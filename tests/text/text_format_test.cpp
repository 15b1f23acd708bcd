/*
 * Tests the text helpers. FillPlaceholders puts the Nth value wherever %N stands, in any order,
 * and leaves a bare % or a number past the values as written. The others cover trimming blanks,
 * lowering ASCII case and case-blind comparison that still respects length.
 */
#include "text/text_format.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

TEST(TextFormatTest, PlaceholdersTakeTheirValuesWhereverTheLanguagePutsThem) {
    EXPECT_EQ(FillPlaceholders("%1 is outside %2-%3 MHz", {"480", "400", "470"}),
              "480 is outside 400-470 MHz");
    EXPECT_EQ(FillPlaceholders("信道 %2，%1", {"RX", "3"}), "信道 3，RX");
    EXPECT_EQ(FillPlaceholders("100% of %1, %3", {"x"}), "100% of x, %3");
    EXPECT_EQ(FillPlaceholders("%", {}), "%");
}

TEST(TextFormatTest, BlanksCaseAndComparison) {
    EXPECT_EQ(TrimBlanks(" \t446.1\r\n"), "446.1");
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(ToLowerAscii("DTCS->Tone"), "dtcs->tone");
    EXPECT_TRUE(EqualIgnoringCase("Narrow", "nARROW"));
    EXPECT_FALSE(EqualIgnoringCase("Narrow", "Narro"));
}

} // namespace
} // namespace qx418
