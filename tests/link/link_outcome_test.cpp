// What the user is told when a transfer ends, and the line shown while it
// runs: the same for the progress dialog and the command-line tool.

#include "link/link_outcome.h"
#include "link/link_session.h"
#include "support/temp_dir.h"
#include "text/language_table.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

using Kind = LinkOutcome::Kind;

// Each test gets a fresh temporary folder, a language table defining only the string ids these
// texts use, and a default LinkSession whose fields the tests set directly.
class LinkOutcomeTest : public ::testing::Test {
protected:
    test::TempDir dir_;
    LanguageTable language_{dir_.Write("test.lang", "[String]\n"
                                                    "IDS_ERROR=Error\n"
                                                    "IDS_ERROR_PORTCONN=No radio\n"
                                                    "IDS_ERROR_TYPE=Wrong radio\n"
                                                    "IDS_PROMPT_READFAIL=Read failed\n"
                                                    "IDS_PROMPT_WRITEFAIL=Write failed\n"
                                                    "IDS_PROMPT_READ=Reading\n"
                                                    "IDS_PROMPT_WRITE=Writing\n"
                                                    "IDS_SEARCHCOMPORT=Searching\n")};
    LinkSession session_;
};

TEST_F(LinkOutcomeTest, EachFinalStateHasItsKindAndText) {
    struct Case {
        LinkState state;
        Kind kind;
        const char* text;
    };
    // Each of the six final states gets its own kind and text, and the four non-final states all
    // map to Cancelled with no text.
    for (const Case& c : {
             Case{LinkReadDone, Kind::Succeeded, ""},
             Case{LinkWriteDone, Kind::Succeeded, ""},
             Case{LinkReadFailed, Kind::Broken, "Read failed"},
             Case{LinkWriteFailed, Kind::Broken, "Write failed"},
             Case{LinkPortError, Kind::NoRadio, "No radio"},
             Case{LinkIdentError, Kind::NoRadio, "Wrong radio"},
             // A worker stopped by its owner leaves a state that is not final.
             Case{LinkIdle, Kind::Cancelled, ""},
             Case{LinkSearchingPort, Kind::Cancelled, ""},
             Case{LinkReadProgress, Kind::Cancelled, ""},
             Case{LinkWriteProgress, Kind::Cancelled, ""},
         }) {
        // Only state changes between cases; the session's other fields stay as constructed.
        session_.state = c.state;
        const LinkOutcome outcome = DescribeLinkEnd(session_, language_);
        EXPECT_EQ(outcome.kind, c.kind) << c.state;
        EXPECT_EQ(outcome.text, c.text) << c.state;
        // The caption is Error exactly when the case has a text, so success and cancellation show
        // none.
        EXPECT_EQ(outcome.caption, *c.text ? "Error" : "") << c.state;
    }
}

TEST_F(LinkOutcomeTest, ActivityFollowsTheDirectionAndTheSearch) {
    // The running text depends only on the direction.
    EXPECT_EQ(LinkRunningText(Direction::Read, language_), "Reading");
    EXPECT_EQ(LinkRunningText(Direction::Write, language_), "Writing");
    session_.direction = Direction::Write;
    session_.state = LinkWriteProgress;
    session_.progress = 45;
    // Outside the search the progress value plays no part, so 45 still gives plain Writing.
    EXPECT_EQ(LinkActivityText(session_, language_), "Writing");
    // During the search the dots count the port number modulo 16.
    session_.state = LinkSearchingPort;
    session_.progress = 19;
    // 19 modulo 16 is 3, hence three dots.
    EXPECT_EQ(LinkActivityText(session_, language_), "Searching...");
    session_.progress = 32;
    // 32 modulo 16 is 0, hence no dots.
    EXPECT_EQ(LinkActivityText(session_, language_), "Searching");
}

} // namespace
} // namespace qx418
