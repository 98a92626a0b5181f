/*
 * Holds the current document image between an undo and a redo stack of whole images. A commit
 * pushes the replaced image onto undo and empties redo, while Undo and Redo share one routine that
 * carries a step across. Trimming relies on stored_bytes_ following every push and removal.
 */
#include "document/UndoHistory.h"

#include <cassert>
#include <utility>

#include "engine/MultiLanguageSupport.h"

namespace {

const std::string kNoStep;

// Action and step are looked up separately, so the language table needs no entry for each pairing.
std::string MenuText(const char* action, const std::string& step) {
  if (step.empty()) return Translate(action);
  return Translate(action) + " " + Translate(step);
}

}  // namespace

void UndoHistory::Reset(DocumentImage image, bool saved) {
  current_ = std::move(image);
  undo_.clear();
  redo_.clear();
  stored_bytes_ = 0;
  current_state_ = next_state_++;
  saved_state_ = saved ? current_state_ : kNoState;
}

bool UndoHistory::Commit(const std::string& step, DocumentImage image) {
  if (image == current_) return false;
  // Redo goes before Trim runs, so its bytes cannot push out undo steps.
  ClearRedo();
  // The size must be taken before the move below empties current_.
  stored_bytes_ += current_.size();
  undo_.push_back(Entry{step, std::move(current_), current_state_});
  current_ = std::move(image);
  current_state_ = next_state_++;
  Trim();
  return true;
}

const std::string& UndoHistory::UndoStep() const {
  return undo_.empty() ? kNoStep : undo_.back().Step;
}

const std::string& UndoHistory::RedoStep() const {
  return redo_.empty() ? kNoStep : redo_.back().Step;
}

const DocumentImage& UndoHistory::Undo() {
  assert(CanUndo());
  return Move(undo_, redo_);
}

const DocumentImage& UndoHistory::Redo() {
  assert(CanRedo());
  return Move(redo_, undo_);
}

const DocumentImage& UndoHistory::Move(std::vector<Entry>& from, std::vector<Entry>& to) {
  Entry next = std::move(from.back());
  from.pop_back();
  // The step moves to the other stack with the state it leads to; the sizes of the two images
  // swap places in the count.
  stored_bytes_ = stored_bytes_ - next.Image.size() + current_.size();
  // The state number travels with its image, so returning to the saved state makes Modified()
  // false again.
  to.push_back(Entry{std::move(next.Step), std::move(current_), current_state_});
  current_ = std::move(next.Image);
  current_state_ = next.State;
  return current_;
}

void UndoHistory::MarkSaved() {
  saved_state_ = current_state_;
}

void UndoHistory::Trim() {
  // Redo is empty here (Trim follows a commit), so only the undo stack holds bytes.
  std::size_t dropped = 0;
  // Entries are only counted here and erased together afterwards: 101 small steps under a limit of
  // 100 give dropped = 1.
  while (undo_.size() - dropped > 1 &&
         (undo_.size() - dropped > limits_.MaxSteps || stored_bytes_ > limits_.MaxBytes)) {
    stored_bytes_ -= undo_[dropped].Image.size();
    ++dropped;
  }
  undo_.erase(undo_.begin(), undo_.begin() + static_cast<std::ptrdiff_t>(dropped));
}

void UndoHistory::ClearRedo() {
  for (const Entry& entry : redo_) stored_bytes_ -= entry.Image.size();
  redo_.clear();
}

std::string UndoMenuText(const std::string& step) {
  return MenuText("Undo", step);
}

std::string RedoMenuText(const std::string& step) {
  return MenuText("Redo", step);
}
