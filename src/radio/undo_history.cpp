/*
 * Keeps a deque of whole-file snapshots and an index into it: Record cuts off the redoable states
 * and appends, Undo and Redo only move the index, and the saved copy is held apart from the list,
 * so undoing onto it reads as unmodified.
 */
#include "radio/undo_history.h"

#include <stdexcept>

namespace qx418 {

// A limit of 0 becomes 1, so trimming always leaves at least one step to undo.
UndoHistory::UndoHistory(std::size_t limit) : limit_(limit < 1 ? 1 : limit) {
    Reset(ProgramFile());
}

void UndoHistory::Reset(const ProgramFile& current) {
    states_.clear();
    states_.push_back({current, {}});
    position_ = 0;
    saved_ = current;
}

bool UndoHistory::Record(std::string name, const ProgramFile& current) {
    if (current == Current())
        return false;
    states_.resize(position_ + 1);
    states_.push_back({current, std::move(name)});
    ++position_;
    // With limit 200, recording a 201st step drops state 0 and moves the position back by one, so
    // it still names the state just added.
    if (StepCount() > limit_) {
        states_.pop_front();
        --position_;
    }
    return true;
}

void UndoHistory::AmendCurrent(const ProgramFile& current) {
    states_[position_].file = current;
}

std::string UndoHistory::UndoName() const {
    return CanUndo() ? states_[position_].name : std::string();
}

std::string UndoHistory::RedoName() const {
    return CanRedo() ? states_[position_ + 1].name : std::string();
}

const ProgramFile& UndoHistory::Undo() {
    if (!CanUndo())
        throw std::logic_error("nothing to undo");
    return states_[--position_].file;
}

const ProgramFile& UndoHistory::Redo() {
    if (!CanRedo())
        throw std::logic_error("nothing to redo");
    return states_[++position_].file;
}

} // namespace qx418
