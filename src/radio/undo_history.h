#pragma once

#include "radio/memory_image.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace qx418 {

// The document's undo and redo: whole-image snapshots, one per user action.
// A snapshot is only 1024 bytes, so keeping the image after every step is
// cheaper and far safer than recording what each editor changed: undo can
// never get out of step with the bytes.
//
// The history holds states 0..n; state k (k >= 1) was reached by the step
// named in it. The position is the state the document shows. The saved mark
// is the state last saved or loaded, so the modified flag can follow undo and
// redo back to it.
class UndoHistory {
public:
    static constexpr std::size_t kDefaultLimit = 200;

    explicit UndoHistory(std::size_t limit = kDefaultLimit);

    // A fresh history whose only state is `current`, marked as saved.
    void Reset(const MemoryImage& current);

    // Records the user action named `name` that led to `current`. An action
    // that changed no byte is no step (false). The steps that could have
    // been redone are dropped; beyond the limit the oldest step goes.
    bool Record(std::string name, const MemoryImage& current);

    bool CanUndo() const { return position_ > 0; }
    bool CanRedo() const { return position_ + 1 < states_.size(); }
    // Name of the step Undo or Redo would take back or do again; "" when
    // there is none.
    std::string UndoName() const;
    std::string RedoName() const;

    // Moves one step back or forward and returns the image to show. Only
    // when CanUndo / CanRedo.
    const MemoryImage& Undo();
    const MemoryImage& Redo();

    const MemoryImage& Current() const { return states_[position_].image; }
    std::size_t StepCount() const { return states_.size() - 1; }

    // The current state is what the file on disk holds.
    void MarkSaved() { saved_ = position_; }
    // False also when the saved state fell out of the history or was
    // replaced by another branch of edits.
    bool AtSavedState() const { return saved_ == position_; }

private:
    struct State {
        MemoryImage image;
        std::string name; // the step that led to this state
    };

    std::size_t limit_;
    std::deque<State> states_;
    std::size_t position_ = 0;
    std::optional<std::size_t> saved_;
};

} // namespace qx418
