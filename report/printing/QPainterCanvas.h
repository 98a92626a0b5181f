// QPainterCanvas: the engine's drawing surface on a QPainter, so that sheets are drawn the same
// way on a widget, a thumbnail, a printed page or a PDF.
#pragma once

#include <QPainter>

#include "engine/Canvas.h"

class QPainterCanvas : public Canvas {
 public:
  // The painter must be active and outlive the canvas. Pen and font are the painter's.
  explicit QPainterCanvas(QPainter& painter) : painter_(painter) {}

  std::int32_t PenWidth() const override;
  void SetPenWidth(std::int32_t width) override;
  void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
  void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override;
  std::int32_t TextWidth(const std::string& text) const override;
  std::int32_t TextHeight(const std::string& text) const override;

 private:
  QPainter& painter_;
};
