// UndoHistory: undo and redo of every change to a document, kept as whole document images. The
// image is what a scheme file of the document would hold (SchemeDocument::FileImage, or the main
// window's own image of its panels), so going back a step is reading an image through the same
// reader as a file, and whatever a file keeps an undo keeps. The main window commits an image
// after each step it performs and restores the image that Undo or Redo answers.
//
// Every state a history passes through gets its own number, never given to another state: the
// saved marker is the number of the state last written to the file, and the document counts as
// modified exactly when the current state has another number. A saved state on a redo branch that
// a new step forgot can therefore never be current again, and the document stays modified.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using DocumentImage = std::vector<std::uint8_t>;

class UndoHistory {
 public:
  // How much a history keeps. The oldest steps go first once either bound is passed, but the last
  // step committed is always kept, so that a change to a very large document can still be undone.
  struct Limits {
    // Steps that can be undone.
    std::size_t MaxSteps = 100;
    // Bytes of the images held for undo and redo, the current image not counted.
    std::size_t MaxBytes = std::size_t{64} << 20;
  };

  // An empty image as the current state, which is the saved one.
  UndoHistory() : UndoHistory(Limits{}) {}
  explicit UndoHistory(Limits limits) : limits_(limits) {}

  // Starts a fresh history (a new or an opened document): nothing to undo or redo, image is the
  // current state, and it is the saved one unless saved is false (a document restored from
  // somewhere other than its file, which stays modified until it is saved).
  void Reset(DocumentImage image, bool saved = true);

  // The document has just been changed by the step named step (a language-table key such as
  // "Delete piece") and now has image. Records the step and forgets every step that could be
  // redone; answers false and records nothing when image equals the current image (an edit that
  // changed nothing). When the saved state could only be reached by redo, it becomes unreachable.
  bool Commit(const std::string& step, DocumentImage image);

  // The image of the document as it is now.
  const DocumentImage& Current() const { return current_; }

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // The key of the step Undo or Redo would take back or do again; "" when there is none.
  const std::string& UndoStep() const;
  const std::string& RedoStep() const;

  // Moves one step back (forward) and answers the image the document must now be given.
  // REQUIRES: CanUndo() (CanRedo()).
  const DocumentImage& Undo();
  const DocumentImage& Redo();

  // The current state has been written to the document's file: it becomes the saved state. Call
  // only after the write succeeded, so that a failed save leaves the document modified.
  void MarkSaved();
  // The current state is not the one last saved (or the saved one can no longer be reached).
  bool Modified() const { return current_state_ != saved_state_; }

  // Bytes held for undo and redo, the current image not counted.
  std::size_t StoredBytes() const { return stored_bytes_; }

 private:
  struct Entry {
    std::string Step;
    // The state on the other side of the step (before it on the undo stack, after it on redo)
    // and its number.
    DocumentImage Image;
    std::size_t State = 0;
  };

  // Drops the oldest undo steps while a bound is passed, keeping at least one.
  void Trim();
  void ClearRedo();
  // Undo and Redo: the top entry of from becomes the current image and state, and the current
  // ones go onto to under the same step. REQUIRES: from is not empty.
  const DocumentImage& Move(std::vector<Entry>& from, std::vector<Entry>& to);

  Limits limits_;
  DocumentImage current_;
  // Oldest first; the back is the step Undo takes back.
  std::vector<Entry> undo_;
  // The back is the step Redo does again.
  std::vector<Entry> redo_;
  std::size_t stored_bytes_ = 0;
  // State numbers: see the file comment. No state has kNoState, the marker of a document that has
  // not been saved.
  static constexpr std::size_t kNoState = static_cast<std::size_t>(-1);
  std::size_t current_state_ = 0;
  std::size_t saved_state_ = 0;
  std::size_t next_state_ = 1;
};

// The text of the Undo or Redo menu item in the current language: "Undo Delete piece", or plain
// "Undo" when step is "" (nothing to undo). step is a key of the language table.
std::string UndoMenuText(const std::string& step);
std::string RedoMenuText(const std::string& step);
