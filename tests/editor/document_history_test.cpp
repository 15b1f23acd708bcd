/*
 * Tests the undo history of the document. Each user action changes the image and is then named
 * with RecordStep. Undo and Redo restore the image of a step and notify the view listeners. The
 * modified flag follows the history and is clear only at the state last saved. A new or opened
 * document starts an empty history, and undoing a band change restores the band limits.
 */
#include "editor_fixture.h"
#include "radio/frequency_ranges.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

struct DocumentHistoryTest : ::testing::Test, test::EditorFixture {
    // Counts view-listener calls, one for each undo or redo that restores an image.
    int viewUpdates = 0;
    DocumentHistoryTest() {
        doc.AddViewListener([this] { ++viewUpdates; });
    }
    // One user action as the window does it: change, record.
    void Act(const std::string& name, int squelch) {
        Image().SetSquelchLevel(squelch);
        doc.RecordStep(name);
    }
};

TEST_F(DocumentHistoryTest, UndoAndRedoRestoreTheImageAndTheViews) {
    Act("Squelch", 5);
    Program(1, "446.1");
    doc.RecordStep("RX Freq, channel 1");
    EXPECT_EQ(doc.History().UndoName(), "RX Freq, channel 1");

    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Rx(1), "");
    EXPECT_EQ(Image().SquelchLevel(), 5);
    EXPECT_EQ(viewUpdates, 1);
    ASSERT_TRUE(doc.Undo());
    // 3 is the squelch level of a fresh image, from before the first step.
    EXPECT_EQ(Image().SquelchLevel(), 3);
    // Undo returns false once no step is left.
    EXPECT_FALSE(doc.Undo());
    ASSERT_TRUE(doc.Redo());
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(Rx(1), "446.10000");
    EXPECT_FALSE(doc.Redo());
}

TEST_F(DocumentHistoryTest, TheModifiedFlagFollowsTheHistoryBackToTheSavedState) {
    EXPECT_FALSE(doc.IsModified());
    Act("a", 5);
    EXPECT_TRUE(doc.IsModified());
    doc.Undo();
    EXPECT_FALSE(doc.IsModified());
    doc.Redo();
    EXPECT_TRUE(doc.IsModified());

    // Saving at state "a" moves the unmodified point in the history there.
    ASSERT_TRUE(doc.SaveFile(dir / "saved.pgm").ok());
    Act("b", 7);
    doc.Undo();
    EXPECT_FALSE(doc.IsModified());
    doc.Undo();
    // Undoing past the saved state makes the document modified again.
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(DocumentHistoryTest, NewAndOpenStartAFreshHistory) {
    Act("a", 5);
    ASSERT_TRUE(doc.SaveFile(dir / "one.pgm").ok());
    Act("b", 6);
    ASSERT_TRUE(doc.OpenFile(dir / "one.pgm").ok());
    EXPECT_FALSE(doc.History().CanUndo());
    EXPECT_FALSE(doc.History().CanRedo());
    Act("c", 9);
    // The document is modified, so a new document asks for confirmation first; the answer is set
    // before the call.
    messages.Answer(MbResult::Ok);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_FALSE(doc.History().CanUndo());
}

TEST_F(DocumentHistoryTest, UndoingABandChangeBringsBackTheBandLimits) {
    const BandLimits before = doc.GetBandLimits();
    messages.Answer(MbResult::Ok);
    ASSERT_TRUE(doc.ChangeBand(0));
    doc.RecordStep("Frequency range");
    EXPECT_NE(doc.GetBandLimits(), before);
    doc.Undo();
    EXPECT_EQ(doc.GetBandLimits(), before);
    // After the undo the limits match the new-document range again.
    EXPECT_EQ(doc.FindBandIndex(), CWavetDoc::kNewDocumentRange);
}

} // namespace
} // namespace qx418
