/*
 * Exercises UndoHistory, a bounded list of named ProgramFile states. Reset sets the base state,
 * Record adds a step only when the file differs from the current one, and Undo and Redo move
 * through the steps and return the file to show. Further tests cover the step limit, the saved
 * mark as it follows undo and redo, and AmendCurrent.
 */
#include "radio/undo_history.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

// A file whose image differs from a blank one in the squelch byte.
ProgramFile WithSquelch(int level) {
    // Only the squelch byte differs, so two of these files compare equal exactly when their levels
    // match.
    ProgramFile file;
    file.image.SetSquelchLevel(level);
    return file;
}

TEST(UndoHistoryTest, StepsGoBackAndForthWithTheirNames) {
    UndoHistory history;
    // After Reset there is nothing to undo or redo, and the undo name is empty.
    history.Reset(WithSquelch(0));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.UndoName(), "");

    ASSERT_TRUE(history.Record("Squelch 1", WithSquelch(1)));
    ASSERT_TRUE(history.Record("Squelch 2", WithSquelch(2)));
    EXPECT_EQ(history.UndoName(), "Squelch 2");

    EXPECT_EQ(history.Undo(), WithSquelch(1));
    EXPECT_EQ(history.UndoName(), "Squelch 1");
    EXPECT_EQ(history.RedoName(), "Squelch 2");
    EXPECT_EQ(history.Undo(), WithSquelch(0));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.Redo(), WithSquelch(1));
    EXPECT_EQ(history.Redo(), WithSquelch(2));
    EXPECT_FALSE(history.CanRedo());
    // Redo with nothing left throws std::logic_error instead of returning a state.
    EXPECT_THROW(history.Redo(), std::logic_error);
}

TEST(UndoHistoryTest, AnActionThatChangedNothingIsNoStep) {
    UndoHistory history;
    history.Reset(WithSquelch(3));
    // Recording the same state as the current one returns false and adds no step.
    EXPECT_FALSE(history.Record("Squelch 3", WithSquelch(3)));
    EXPECT_EQ(history.StepCount(), 0u);
}

TEST(UndoHistoryTest, ANewStepDropsWhatCouldBeRedone) {
    UndoHistory history;
    history.Reset(WithSquelch(0));
    history.Record("a", WithSquelch(1));
    history.Record("b", WithSquelch(2));
    history.Undo();
    // Recording after an undo drops the redo branch: "b" is gone, and undoing "c" returns to the
    // state after "a", squelch 1.
    history.Record("c", WithSquelch(5));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.UndoName(), "c");
    EXPECT_EQ(history.Undo(), WithSquelch(1));
}

TEST(UndoHistoryTest, TheOldestStepGoesBeyondTheLimit) {
    UndoHistory history(3);
    history.Reset(WithSquelch(0));
    for (int level = 1; level <= 5; ++level)
        history.Record("level " + std::to_string(level), WithSquelch(level));
    // Of the states 0 to 5 only the last three steps stay, so the base becomes squelch 2, which
    // the third undo reaches.
    EXPECT_EQ(history.StepCount(), 3u);
    history.Undo();
    history.Undo();
    EXPECT_EQ(history.Undo(), WithSquelch(2));
    EXPECT_FALSE(history.CanUndo());
}

TEST(UndoHistoryTest, TheSavedMarkFollowsUndoAndRedo) {
    UndoHistory history;
    history.Reset(WithSquelch(0));
    EXPECT_TRUE(history.AtSavedState());
    history.Record("a", WithSquelch(1));
    EXPECT_FALSE(history.AtSavedState());
    history.Undo();
    EXPECT_TRUE(history.AtSavedState());
    history.Redo();
    history.MarkSaved();
    history.Record("b", WithSquelch(2));
    history.Undo();
    EXPECT_TRUE(history.AtSavedState());
    // Undo past the save, then a new edit: the saved state cannot come back.
    history.Undo();
    // "c" drops the redo of "a" and "b", so the marked state 1 is gone and undoing back to squelch
    // 0 does not reach the saved state.
    history.Record("c", WithSquelch(7));
    history.Undo();
    EXPECT_FALSE(history.AtSavedState());
}

TEST(UndoHistoryTest, ASavedStateThatFellOutOfTheHistoryIsNeverReachedAgain) {
    UndoHistory history(2);
    history.Reset(WithSquelch(0));
    // With a limit of 2, the third record pushes out step "a", so undoing stops at squelch 1 and
    // never reaches the saved squelch 0.
    history.Record("a", WithSquelch(1));
    history.Record("b", WithSquelch(2));
    history.Record("c", WithSquelch(3));
    while (history.CanUndo())
        history.Undo();
    EXPECT_FALSE(history.AtSavedState());
}

TEST(UndoHistoryTest, AnAmendedStateIsWhatUndoReturnsTo) {
    UndoHistory history;
    history.Reset(WithSquelch(0));
    history.Record("a", WithSquelch(1));
    // AmendCurrent replaces squelch 1 in place without adding a step, so undoing "b" returns 4.
    history.AmendCurrent(WithSquelch(4));
    history.Record("b", WithSquelch(5));
    EXPECT_EQ(history.Undo(), WithSquelch(4));
}

} // namespace
} // namespace qx418
