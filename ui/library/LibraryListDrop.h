// LibraryListDrop: how the formats library window reaches the main window's format lists, so that
// the library works (and is tested) without the main window. The main window answers with its list
// drop handler.
#pragma once

#include <QObject>
#include <functional>

// The main window's two format lists.
enum class FormatListKind {
  Input,   // inputList, the stock sheets
  Output,  // outputList, the pieces
};

// The main window's list drop with the library's list as source (a LibraryDragSource): a new panel
// of the target list's kind is appended with the width and height of the entry selected in source
// and the panel's default quantities; the list is laid out and the document marked modified.
// Used by "Add to input formats" and "Add to output formats".
using LibraryListDrop = std::function<void(FormatListKind target, QObject* source)>;
