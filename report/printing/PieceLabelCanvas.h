// PieceLabelCanvas: the canvas a sheet is drawn on in print. The sheet drawing writes each piece's
// size and label in the piece's corner right after drawing its outline; on paper a text wider than
// a narrow piece would run over its neighbours' texts and make all of them unreadable. Here a text
// that does not fit across its piece is written upwards along it when it fits that way; failing
// both, the shorter forms of report/TextFitting.h are tried the same two ways (the label loses
// words, then goes); a size that fits neither way is left out, never cut off. The boxes of the
// texts written are kept, so that the cut numbers can keep clear of them. The generator's found
// sheets are drawn through it too, so that their texts never run over each other.
#pragma once

#include <QPainter>
#include <optional>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "report/CutNumberPlacement.h"

class PieceLabelCanvas : public Canvas {
 public:
  // Draws on canvas, whose painter is painter; both must outlive this object.
  PieceLabelCanvas(Canvas& canvas, QPainter& painter) : canvas_(canvas), painter_(painter) {}

  std::int32_t PenWidth() const override { return canvas_.PenWidth(); }
  void SetPenWidth(std::int32_t width) override { canvas_.SetPenWidth(width); }
  // Also remembers the rectangle as the box of the next text.
  void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
  // Fits the text into the last rectangle drawn (see above); nothing is written when its corner
  // (x, y) lies outside that rectangle. Before any rectangle the text is written as it comes.
  void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override;
  std::int32_t TextWidth(const std::string& text) const override { return canvas_.TextWidth(text); }
  std::int32_t TextHeight(const std::string& text) const override { return canvas_.TextHeight(text); }

  // The page boxes of the texts written so far, in the order they were written.
  const std::vector<PixelBox>& WrittenBoxes() const { return written_; }

 private:
  // Writes text in box with its corner at (x, y) across, or upwards along the box's left edge
  // from its bottom; answers false, writing nothing, when it fits neither way.
  bool FitInto(const PixelBox& box, std::int32_t x, std::int32_t y, const std::string& text);

  Canvas& canvas_;
  QPainter& painter_;
  std::optional<PixelBox> box_;
  std::vector<PixelBox> written_;
};
