// LibraryDropTarget: what the formats library window needs of the main window, so that the
// library works (and is tested) without it. The main window implements it with its list drop.
#pragma once

#include "engine/FormatRectangle.h"

// The main window's two format lists.
enum class FormatListKind {
  Input,   // ScrollBox1, the stock sheets
  Output,  // ScrollBox2, the pieces
};

class LibraryDropTarget {
 public:
  // The library's entry dropped on the end of a list ("Add to input formats", "Add to output
  // formats"): a new panel of the list's kind is appended with entry's width and height and the
  // panel's default quantities, the list is laid out and the document marked modified.
  virtual void DropLibraryEntry(FormatListKind list, const FormatRectangle& entry) = 0;

 protected:
  ~LibraryDropTarget() = default;
};
