// What the main-scheme column asks of a result of the scheme generator that is dropped on it (or
// handed to its drop handlers by the generator's commands): a sheet picture gives the description
// of its one sheet, a whole scheme the description of all its sheets. Their references name the
// format panels' models, as in every description of the main window's document.
#pragma once

#include <optional>

#include "engine/ShortPaperDescription.h"
#include "engine/ShortSchemeDescription.h"
#include "search/optimizer/LowerBound.h"

// A sheet picture of the generator window. An image lying on the picture stands for it: the
// column looks at the dragged object and then at its parent.
class SheetDragSource {
 public:
  virtual ShortPaperDescription SheetDescription() const = 0;

 protected:
  ~SheetDragSource() = default;
};

// A whole scheme found by the generator window.
class SchemeDragSource {
 public:
  virtual ShortSchemeDescription SchemeDescription() const = 0;
  // The proven lower bound of the job the scheme was planned for, when its run worked one out.
  virtual std::optional<LowerBound> JobBound() const { return std::nullopt; }

 protected:
  ~SchemeDragSource() = default;
};
