#pragma once

#include "radio/program_file.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace qx418 {

// The document's undo and redo: whole snapshots of the program data file
// (header and image), one per user action. A snapshot is only 1072 bytes, so
// keeping it after every step is cheaper and far safer than recording what
// each editor changed: undo can never get out of step with the bytes.
//
// The history holds states 0..n; state k (k >= 1) was reached by the step
// named in it. The position is the state the document shows. Beside them it
// keeps the snapshot last saved, loaded or read, so the document can tell
// whether what it shows differs from it, whichever way it got there.
class UndoHistory {
public:
    static constexpr std::size_t kDefaultLimit = 200;

    explicit UndoHistory(std::size_t limit = kDefaultLimit);

    // A fresh history whose only state is `current`, taken as saved.
    void Reset(const ProgramFile& current);

    // Records the user action named `name` that led to `current`. An action
    // that changed no byte is no step (false). The steps that could have
    // been redone are dropped; beyond the limit the oldest step goes.
    bool Record(std::string name, const ProgramFile& current);

    // The state shown changed without a step of its own (a change saved
    // before it was recorded): the current state takes it.
    void AmendCurrent(const ProgramFile& current);

    bool CanUndo() const { return position_ > 0; }
    bool CanRedo() const { return position_ + 1 < states_.size(); }
    // Name of the step Undo or Redo would take back or do again; "" when
    // there is none.
    std::string UndoName() const;
    std::string RedoName() const;

    // Moves one step back or forward and returns the state to show. Only
    // when CanUndo / CanRedo.
    const ProgramFile& Undo();
    const ProgramFile& Redo();

    const ProgramFile& Current() const { return states_[position_].file; }
    std::size_t StepCount() const { return states_.size() - 1; }

    // The current state is what the file on disk (or the radio) holds.
    void MarkSaved() { saved_ = Current(); }
    // Nothing on disk holds any state of this history (a file cut short was
    // loaded): every state differs from what was saved until the next save.
    void ForgetSaved() { saved_.reset(); }
    // `shown` is byte for byte what was saved last.
    bool IsSaved(const ProgramFile& shown) const { return saved_ && *saved_ == shown; }
    bool AtSavedState() const { return IsSaved(Current()); }

private:
    struct State {
        ProgramFile file;
        std::string name; // the step that led to this state
    };

    std::size_t limit_;
    std::deque<State> states_;
    std::size_t position_ = 0;
    std::optional<ProgramFile> saved_;
};

} // namespace qx418
