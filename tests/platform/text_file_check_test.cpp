/*
 * Tests CheckTextFile, which sorts a file into readable text or a fault: empty, UTF-16 with or
 * without its byte-order mark, binary, missing, or unreadable. Tabs, a form feed, a closing Ctrl+Z
 * and a UTF-8 byte-order mark still count as text, while a single escape byte makes the file
 * binary. GB18030 passes as text just like UTF-8.
 */
#include "platform/text_file_check.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

using test::TempDir;

TEST(TextFileCheckTest, TellsTextFromWhatIsNot) {
    const struct {
        const char* what;
        std::string content;
        TextFault fault;
    } cases[] = {
        {"UTF-8 with Chinese", "[String]\r\nIDS_YES=\xE6\x98\xAF\r\n", TextFault::None},
        {"GB18030", "[String]\nIDS_YES=\xCA\xC7\n", TextFault::None},
        {"tabs, form feed, Ctrl+Z at the end", "[setup]\n\tcom=1\f\n\x1A", TextFault::None},
        {"a byte-order mark", "\xEF\xBB\xBF[setup]\n", TextFault::None},
        {"empty", "", TextFault::Empty},
        {"UTF-16LE with its mark", std::string("\xFF\xFE[\0s\0]\0", 8), TextFault::Utf16},
        {"UTF-16BE with its mark", std::string("\xFE\xFF\0[\0s\0]", 8), TextFault::Utf16},
        {"UTF-16LE without a mark", std::string("[\0s\0e\0t\0u\0p\0]\0", 14), TextFault::Utf16},
        {"binary",
         std::string("\x7F"
                     "ELF\x02\x01\x01\0\0\0",
                     10),
         TextFault::Binary},
        {"an escape in text", "[setup]\ncom=\x1B[1m\n", TextFault::Binary},
    };
    // Each case gets its own folder, so no file from an earlier case remains.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        EXPECT_EQ(CheckTextFile(dir.Write("file.ini", c.content)), c.fault);
    }
}

TEST(TextFileCheckTest, MissingAndUnreadable) {
    TempDir dir;
    EXPECT_EQ(CheckTextFile(dir / "none.ini"), TextFault::Missing);
    std::filesystem::create_directory(dir / "folder.ini");
    // A folder exists but cannot be read as a file, so it is Unreadable, not Missing.
    EXPECT_EQ(CheckTextFile(dir / "folder.ini"), TextFault::Unreadable);
}

} // namespace
} // namespace qx418
