// What a screen reader is told at the end of a whole-image transfer.

#include "link/transfer_announcement.h"
#include "support/temp_dir.h"
#include "text/language_table.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

TEST(TransferAnnouncementTest, EachEndIsToldOnceOrLeftToItsMessageBox) {
    test::TempDir dir;
    const LanguageTable language(dir.Write("test.lang", "[String]\n"
                                                        "IDS_PROMPT_READSUCC=Read done\n"
                                                        "IDS_PROMPT_WRITESUCC=Write done\n"
                                                        "IDS_PROMPT_READFAIL=Read failed\n"));
    struct Case {
        Direction direction;
        LinkState state;
        const char* told;
    };
    for (const Case& c : {
             Case{Direction::Read, LinkReadDone, "Read done"},
             Case{Direction::Write, LinkWriteDone, "Write done"},
             // The dialog keeps its failure line: that line is what is told.
             Case{Direction::Read, LinkReadFailed, "Read failed"},
             // A message box says these; a cancelled transfer says nothing.
             Case{Direction::Read, LinkPortError, ""},
             Case{Direction::Write, LinkIdentError, ""},
             Case{Direction::Write, LinkWriteProgress, ""},
         }) {
        const LinkOutcome outcome = DescribeLinkEnd(LinkEnd{c.state, {}, -1}, language);
        EXPECT_EQ(TransferEndAnnouncement(c.direction, outcome, language), c.told)
            << "state " << c.state;
    }
}

} // namespace
} // namespace qx418
