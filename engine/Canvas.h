// Canvas: the small drawing surface the engine draws sheets on, in whole pixels. The windows and
// the printout implement it on Qt; tests implement it by recording the calls.
#pragma once

#include <cstdint>
#include <string>

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual std::int32_t PenWidth() const = 0;
  virtual void SetPenWidth(std::int32_t width) = 0;
  // The outline of the rectangle from (left, top) to (right, bottom), right and bottom excluded as
  // on the usual raster canvases.
  virtual void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) = 0;
  // Writes text with its top-left corner at (x, y) in the current font. Text is UTF-8.
  virtual void TextOut(std::int32_t x, std::int32_t y, const std::string& text) = 0;
  virtual std::int32_t TextWidth(const std::string& text) const = 0;
  virtual std::int32_t TextHeight(const std::string& text) const = 0;
};
