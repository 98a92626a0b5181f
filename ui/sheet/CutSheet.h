// CutSheet: what the rests and pieces of a sheet's cut tree (RestWidget, PieceWidget) need from
// the sheet they lie on: its count and width of cut, its colouring and texts, the piece that was
// right-clicked last, and the document's modified mark. SheetWidget is the sheet in the program;
// the interface keeps the tree's widgets apart from the widget that owns the tree.
#pragma once

#include <QColor>
#include <cstdint>

class MainSchemeHost;
class SheetPartWidget;

class CutSheet {
 public:
  virtual ~CutSheet() = default;
  // How many times the sheet is cut, and the width of each cut.
  virtual std::int32_t Count() const = 0;
  virtual std::int32_t CutWidth() const = 0;
  // The thumbnail's colour (see SheetWidget::Recolour) and the texts that depend on the tree.
  virtual void Recolour(const QColor& colour) = 0;
  virtual void RefreshInfo() = 0;
  // The part right-clicked last on this sheet, for the piece menu's commands.
  virtual void SetClickedPiece(SheetPartWidget* piece) = 0;
  // Marks the document modified (piece edits).
  virtual void MarkModified() = 0;
  virtual MainSchemeHost* Host() const = 0;
};
