// PieceLabelCanvas: the canvas a sheet is drawn on in print. The sheet drawing writes each piece's
// size in the piece's corner right after drawing its outline; on paper a label wider than a
// narrow piece would run over its neighbours' labels and make all of them unreadable. Here a
// label that does not fit across its piece is written upwards along it when it fits that way,
// and is otherwise cut off at the piece's edge.
#pragma once

#include <QPainter>
#include <optional>

#include "engine/Canvas.h"

class PieceLabelCanvas : public Canvas {
 public:
  // Draws on canvas, whose painter is painter; both must outlive this object.
  PieceLabelCanvas(Canvas& canvas, QPainter& painter) : canvas_(canvas), painter_(painter) {}

  std::int32_t PenWidth() const override { return canvas_.PenWidth(); }
  void SetPenWidth(std::int32_t width) override { canvas_.SetPenWidth(width); }
  // Also remembers the rectangle as the box of the next text.
  void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
  // Fits the text into the last rectangle drawn, when its corner (x, y) lies inside it.
  void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override;
  std::int32_t TextWidth(const std::string& text) const override { return canvas_.TextWidth(text); }
  std::int32_t TextHeight(const std::string& text) const override { return canvas_.TextHeight(text); }

 private:
  struct Box {
    std::int32_t left, top, right, bottom;
  };

  Canvas& canvas_;
  QPainter& painter_;
  std::optional<Box> box_;
};
