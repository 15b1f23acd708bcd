#include "platform/text_encoding.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

TEST(TextEncoding, RecognisesWellFormedUtf8) {
    const struct {
        std::string_view text;
        bool valid;
    } cases[] = {
        {"plain ASCII", true},
        {"\xE4\xB8\xAD\xE6\x96\x87", true}, // 中文
        {"\xF0\x9F\x93\xBB", true},         // a four-byte character
        {"\xD6\xD0\xCE\xC4", false},        // 中文 in GB18030
        {"\xE4\xB8", false},                // cut off
        {"\xC0\xAF", false},                // overlong "/"
        {"\xED\xA0\x80", false},            // a surrogate
        {"\xF4\x90\x80\x80", false},        // above U+10FFFF
        {"\x80", false},                    // a stray continuation byte
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
}

TEST(TextEncoding, ReadsGb18030WhenNotUtf8) {
    EXPECT_EQ(ToUtf8("\xE4\xB8\xAD\xE6\x96\x87"), "\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(ToUtf8("disp=\xD6\xD0\xCE\xC4\n"), "disp=\xE4\xB8\xAD\xE6\x96\x87\n");
    // 0xFF is no GB18030 lead byte; a lead byte at the very end is cut off.
    EXPECT_EQ(ToUtf8("a\xFF"
                     "b\xD6"),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
    EXPECT_TRUE(IsValidUtf8(ToUtf8(std::string(5000, '\x81'))));
}

TEST(TextEncoding, CountsCharactersNotBytes) {
    const std::string_view text = "a\xE4\xB8\xAD\xE6\x96\x87z";
    EXPECT_EQ(Utf8PrefixOfChars(text, 0), 0u);
    EXPECT_EQ(Utf8PrefixOfChars(text, 2), 4u);
    EXPECT_EQ(Utf8PrefixOfChars(text, 3), 7u);
    EXPECT_EQ(Utf8PrefixOfChars(text, 99), text.size());
    EXPECT_EQ(Utf8SafeCut(text, 3), 1u);
    EXPECT_EQ(Utf8SafeCut(text, 4), 4u);
    EXPECT_EQ(Utf8SafeCut("\xD6\xD0\xCE\xC4", 3), 3u);
}

TEST(TextEncoding, DecodesEachLineOnItsOwn) {
    // A UTF-8 line, a GB18030 line, a line with a stray byte (read as
    // GB18030, in which that byte is no character), and UTF-8 again.
    EXPECT_EQ(LinesToUtf8("a=\xE4\xB8\xAD\r\nb=\xD6\xD0\r\nc=x\xFF\nd=\xE4\xB8\xAD"),
              "a=\xE4\xB8\xAD\r\nb=\xE4\xB8\xAD\r\nc=x\xEF\xBF\xBD\nd=\xE4\xB8\xAD");
    EXPECT_EQ(LinesToUtf8(""), "");
    EXPECT_EQ(LinesToUtf8("\n\n"), "\n\n");
}

} // namespace
} // namespace qx418
