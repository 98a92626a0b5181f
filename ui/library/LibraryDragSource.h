// What the formats library's list offers when it is dragged onto a format list of the main
// window (or when its "Add to input formats" / "Add to output formats" commands call the main
// window's drop handler with it as the source): the rectangle selected in it and its label.
#pragma once

#include <string>

#include "engine/FormatRectangle.h"

class LibraryDragSource {
 public:
  // Stores the selected entry's rectangle; false when nothing is selected.
  virtual bool SelectedRectangle(FormatRectangle& rectangle) const = 0;
  // The selected entry's piece label, "" for none or when nothing is selected. A new piece panel
  // takes it; a new stock panel ignores it.
  virtual std::string SelectedLabel() const { return {}; }
  // Whether the selected entry is a remnant (InFormat::Remnant). A new stock panel takes the mark;
  // a new piece panel ignores it.
  virtual bool SelectedRemnant() const { return false; }

 protected:
  ~LibraryDragSource() = default;
};
