#include "radio/undo_history.h"

#include <stdexcept>

namespace qx418 {

UndoHistory::UndoHistory(std::size_t limit) : limit_(limit < 1 ? 1 : limit) {
    Reset(MemoryImage());
}

void UndoHistory::Reset(const MemoryImage& current) {
    states_.clear();
    states_.push_back({current, {}});
    position_ = 0;
    saved_ = 0;
}

bool UndoHistory::Record(std::string name, const MemoryImage& current) {
    if (current == Current())
        return false;
    states_.resize(position_ + 1);
    if (saved_ && *saved_ > position_)
        saved_.reset();
    states_.push_back({current, std::move(name)});
    ++position_;
    if (StepCount() > limit_) {
        states_.pop_front();
        --position_;
        if (saved_)
            saved_ = *saved_ == 0 ? std::nullopt : std::optional<std::size_t>(*saved_ - 1);
    }
    return true;
}

std::string UndoHistory::UndoName() const {
    return CanUndo() ? states_[position_].name : std::string();
}

std::string UndoHistory::RedoName() const {
    return CanRedo() ? states_[position_ + 1].name : std::string();
}

const MemoryImage& UndoHistory::Undo() {
    if (!CanUndo())
        throw std::logic_error("nothing to undo");
    return states_[--position_].image;
}

const MemoryImage& UndoHistory::Redo() {
    if (!CanRedo())
        throw std::logic_error("nothing to redo");
    return states_[++position_].image;
}

} // namespace qx418
